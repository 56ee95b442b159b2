/*
 * Drives the console and screenshot uploads against scripted JSON answers. In both tests the
 * answer is queued first, the upload is started, the recorded request is inspected, and a frame is
 * run before the kept capture id is read. The request can be examined before that frame, while the
 * id is read only after it.
 */
#include <gtest/gtest.h>

#include "server/model/PlayerModel.h"
#include "server/service/CaptureConsoleService.h"
#include "server/service/CaptureScreenshotService.h"
#include "src/server/support/SentForm.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi {
namespace {

using testing::formField;
using testing::ServiceTestBed;

TEST(CaptureServicesTest, the_console_goes_up_one_line_feed_after_each_line_and_the_capture_id_is_kept) {
    ServiceTestBed bed;
    CaptureConsoleService service(bed.dependencies(), std::make_shared<PlayerModel>());
    EXPECT_EQ(service.consoleId(), "");
    bed.answerJson(R"({"status":"OK","captureId":"c-17"})");
    service.uploadConsole({"first line", "second"});
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(bed.sentUrl(0), "http://game.test/capture/console");
    EXPECT_EQ(formField(bed.sentBody(0), "consoleLog"), std::optional<std::string>("first line\nsecond\n"));
    bed.frame();
    EXPECT_EQ(service.consoleId(), "c-17");
}

TEST(CaptureServicesTest, a_screenshot_goes_up_as_the_raw_png_body_and_the_capture_id_is_kept) {
    ServiceTestBed bed;
    CaptureScreenshotService service(bed.dependencies(), std::make_shared<PlayerModel>());
    EXPECT_EQ(service.screenshotId(), "");
    // The id arrives here as a JSON number and is read back as the text "42", whereas the console
    // test's id is already a string.
    bed.answerJson(R"({"status":"OK","captureId":42})");
    const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0, 1};
    service.uploadScreenshot(png);
    ASSERT_EQ(bed.sentCount(), 1u);
    const HttpWireRequest& sent = bed.transport->sent()[0];
    EXPECT_EQ(sent.url, "http://game.test/capture/screenshot");
    EXPECT_EQ(sent.body, png);
    bool typed = false;
    // Name and value must match within one header, wherever it stands among the others.
    for (const HttpHeader& h : sent.headers) typed |= h.name == "Content-Type" && h.value == "application/binary";
    EXPECT_TRUE(typed);
    bed.frame();
    EXPECT_EQ(service.screenshotId(), "42");
}

}  // namespace
}  // namespace lumi
