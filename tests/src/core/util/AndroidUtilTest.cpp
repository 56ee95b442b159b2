/*
 * Checks how AndroidUtil names a device from the text of system/build.prop and how it picks a
 * device profile from the screen size. Files come from in-memory folders, or from a folder whose
 * reads fail, so the tests do not depend on the machine they run on. A missing file and an
 * unreadable one lead to different texts. The profile choice is a pure function of width, height
 * and the phone flag.
 */
#include "core/util/AndroidUtil.h"

#include <gtest/gtest.h>

#include "core/util/DeviceProfile.h"
#include "platform/files/MemoryFolder.h"

namespace lumi {
namespace {

// A system root whose reads fail the way a locked-down file would.
class UnreadableFolder : public IReadableFolder {
public:
    // Chooses the step that fails: with true the existence check itself gives an error, with false
    // the file is reported as present and only reading it fails.
    explicit UnreadableFolder(bool existsFails) : existsFails_(existsFails) {}
    FileResult<std::vector<uint8_t>> readBytes(std::string_view) const override {
        return FileError{FileError::Kind::Io, "permission denied"};
    }
    FileResult<std::string> readText(std::string_view) const override {
        return FileError{FileError::Kind::Io, "permission denied"};
    }
    FileResult<bool> exists(std::string_view) const override {
        if (existsFails_) return FileError{FileError::Kind::Io, "no access"};
        return true;
    }

private:
    bool existsFails_;
};

// Builds a root holding just the property file. The parent folder is made before the file is
// written, and the path has no leading slash because it is relative to the system root.
MemoryFolder systemWith(std::string_view buildProp) {
    MemoryFolder folder;
    EXPECT_TRUE(folder.makeParents("system/build.prop").ok());
    EXPECT_TRUE(folder.writeText("system/build.prop", buildProp).ok());
    return folder;
}

TEST(AndroidUtilTest, device_string_is_brand_and_model_from_the_build_properties) {
    // The second part may come from the model, device or type key: in the second case device=x1
    // stands before model=M and gives "Acme x1", with the carriage returns dropped. An empty brand
    // line gives way to a later one with a value, hence "late m". The dots of the key match any
    // character, so roXproductYbrand counts as well. With neither part found, the joining blank is
    // left alone.
    struct Case {
        const char* file;
        const char* expected;
    } cases[] = {
        {"ro.product.brand=acme\nro.product.model=X1.2\n", "acme X1.2"},
        {"ro.product.brand=Acme\r\nro.product.device=x1\r\nro.product.model=M\r\n", "Acme x1"},
        {"ro.product.type=tab\nro.product.brand=b\n", "b tab"},
        {"ro.product.brand=\nro.product.brand=late\nro.product.model=m\n", "late m"},
        {"roXproductYbrand=dot\nro.product.model=m\n", "dot m"},
        {"nothing useful\n", " "},
        {"ro.product.brand=\nro.product.model=m\n", " m"},  // a bare key gives an empty brand
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AndroidUtil::computeDeviceString(systemWith(c.file)), c.expected) << c.file;
    }
}

TEST(AndroidUtilTest, device_string_without_the_file_is_unknown) {
    // A file that is absent is a normal outcome and gives a fixed word, not an error text.
    EXPECT_EQ(AndroidUtil::computeDeviceString(MemoryFolder()), "unknown");
}

TEST(AndroidUtilTest, device_string_after_a_read_error_names_the_error) {
    EXPECT_EQ(AndroidUtil::computeDeviceString(UnreadableFolder(false)),
              "Error reading /system/build.prop: IOError permission denied");
    // A failed existence check is reported in the same form as a failed read and is not mistaken
    // for a missing file.
    EXPECT_EQ(AndroidUtil::computeDeviceString(UnreadableFolder(true)),
              "Error reading /system/build.prop: IOError no access");
}

TEST(AndroidUtilTest, product_model_is_the_run_of_word_characters_and_blanks) {
    EXPECT_EQ(AndroidUtil::productModel("ro.product.model=KFOT\n"), "KFOT");
    // The first model line wins, and the line break ends the run.
    EXPECT_EQ(AndroidUtil::productModel("x\nro.product.model=Kindle Fire\nro.product.model=B\n"), "Kindle Fire");
    // The dot is not a word character, so the run stops at "X1", while the device string above
    // keeps "X1.2" whole.
    EXPECT_EQ(AndroidUtil::productModel("ro.product.model=X1.2"), "X1");
    // A key without a value gives an empty text; a missing key gives no value at all, so callers
    // can tell the two apart.
    EXPECT_EQ(AndroidUtil::productModel("ro.product.model="), "");
    EXPECT_EQ(AndroidUtil::productModel("ro.product.brand=acme"), std::nullopt);
}

// Two separate choices are combined. The size class is tablet from a width of 1536 upwards unless
// the phone flag is set. The shape counts as 4:3 when width / height is below 1.6: 2048 / 1536 =
// 1.33 qualifies, 2560 / 1600 = 1.6 does not, and the upright 1536 / 2048 = 0.75 does.
TEST(AndroidUtilTest, profile_follows_the_screen_width_shape_and_phone_test) {
    struct Case {
        int width, height;
        bool phone;
        const DeviceProfile* expected;
    } cases[] = {
        {1920, 1080, false, &DeviceProfile::DEVICE_PROFILE_TABLET},
        {2560, 1600, false, &DeviceProfile::DEVICE_PROFILE_TABLET},  // 1.6 exactly is not 4:3
        {2048, 1536, false, &DeviceProfile::DEVICE_PROFILE_TABLET_43},
        {2340, 1080, false, &DeviceProfile::DEVICE_PROFILE_TABLET},
        {1280, 800, false, &DeviceProfile::DEVICE_PROFILE_PHONE},
        {1536, 864, false, &DeviceProfile::DEVICE_PROFILE_TABLET},  // 1536 is not below 1536
        {1535, 864, false, &DeviceProfile::DEVICE_PROFILE_PHONE},
        {1536, 2048, false, &DeviceProfile::DEVICE_PROFILE_TABLET_43},
        {1920, 1080, true, &DeviceProfile::DEVICE_PROFILE_PHONE},
        {2048, 1536, true, &DeviceProfile::DEVICE_PROFILE_PHONE_43},
        {0, 0, false, &DeviceProfile::DEVICE_PROFILE_PHONE_43},
    };
    for (const auto& c : cases) {
        // Compares addresses, as the function returns a reference to one of the shared profile
        // objects and not a copy.
        EXPECT_EQ(&AndroidUtil::createDeviceProfile(c.width, c.height, c.phone), c.expected)
            << c.width << "x" << c.height << (c.phone ? " phone" : "");
    }
}

}  // namespace
}  // namespace lumi
