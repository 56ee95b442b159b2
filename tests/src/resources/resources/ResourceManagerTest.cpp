#include "resources/resources/ResourceManager.h"

#include <gtest/gtest.h>

#include "platform/amf3/Amf3Writer.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/inject/Injector.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/value/Object.h"
#include "server/service/AssetUrlBuilder.h"
#include "src/server/support/RecordingErrorReporter.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

class ResourceManagerTest : public ::testing::Test {
protected:
    ResourceManagerTest() {
        auto fake = std::make_unique<FakeHttpTransport>();
        transport = fake.get();
        http = std::make_shared<HttpClient>(std::move(fake));
        in->mapInstance(http);
        in->mapInstance<IUrlBuilder>(std::make_shared<AssetUrlBuilder>("http://assets.test/1.12.33/"), "assetUrlBuilder");
        in->mapInstance<IClientErrorReporter>(errors);
        in->mapSingleton<ResourceManager>();
        manager = in->get<ResourceManager>();
    }
    void answer(int status, std::string body) {
        FakeHttpAnswer a;
        a.status = status;
        a.body = std::move(body);
        transport->script(std::move(a));
    }
    void load(const std::string& path, ResourceKind kind) {
        manager->loadResource(
            path, kind, [this, path](const Value& data) { events.push_back("loaded " + path + " " + data.kindName()); },
            [this, path] { events.push_back("failed " + path); });
    }

    FakeHttpTransport* transport = nullptr;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<RecordingErrorReporter> errors = std::make_shared<RecordingErrorReporter>();
    std::shared_ptr<Injector> in = Injector::create();
    std::shared_ptr<ResourceManager> manager;
    std::vector<std::string> events;
    DebugTraceCapture trace;
};

}  // namespace

TEST_F(ResourceManagerTest, a_json_resource_and_a_data_bundle_load_from_the_asset_address) {
    answer(200, R"({"Splash.png": "abc"})");
    auto bundle = Object::make("DataBundle");
    bundle->set("index", Value(Object::make()));
    const auto bytes = Amf3Writer().write(Value(bundle)).bytes;
    answer(200, std::string(bytes.begin(), bytes.end()));

    load("Amf/Phone/Manifest.json", ResourceKind::Json);
    load("Amf/Phone/Manifest.json", ResourceKind::Json);
    load("Amf/Data/1/Data.amf", ResourceKind::DataBundle);
    EXPECT_TRUE(events.empty()) << "answers come from the network's poll";
    ASSERT_EQ(transport->sent().size(), 2u) << "one transfer per resource";
    EXPECT_EQ(transport->sent()[0].url, "http://assets.test/1.12.33/Amf/Phone/Manifest.json");
    EXPECT_EQ(transport->sent()[1].method, "GET");
    http->poll();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Amf/Phone/Manifest.json object",
                                                "loaded Amf/Phone/Manifest.json object",
                                                "loaded Amf/Data/1/Data.amf object"}));
    EXPECT_EQ(manager->references("Amf/Phone/Manifest.json"), 2);

    // Loaded and held: at once, without a transfer.
    load("Amf/Phone/Manifest.json", ResourceKind::Json);
    EXPECT_EQ(events.back(), "loaded Amf/Phone/Manifest.json object");
    for (int i = 0; i < 3; ++i) manager->unloadResource("Amf/Phone/Manifest.json", ResourceKind::Json);
    EXPECT_EQ(manager->references("Amf/Phone/Manifest.json"), 0);
    load("Amf/Phone/Manifest.json", ResourceKind::Json);
    EXPECT_EQ(transport->sent().size(), 3u) << "released to nobody: fetched again";
}

TEST_F(ResourceManagerTest, a_resource_that_failed_fails_again_at_once_and_bad_content_is_reported) {
    answer(404, "<html>404</html>");
    answer(200, "not json");
    answer(200, "\x0a\x0b\x01");  // a truncated AMF3 object
    load("Amf/Phone/Manifest.json", ResourceKind::Json);
    load("Amf/Tablet/Manifest.json", ResourceKind::Json);
    load("Amf/Data/1/Data.amf", ResourceKind::DataBundle);
    http->poll();
    EXPECT_EQ(events, (std::vector<std::string>{"failed Amf/Phone/Manifest.json", "failed Amf/Tablet/Manifest.json",
                                                "failed Amf/Data/1/Data.amf"}));
    load("Amf/Phone/Manifest.json", ResourceKind::Json);
    EXPECT_EQ(events.back(), "failed Amf/Phone/Manifest.json");
    EXPECT_EQ(transport->sent().size(), 3u);

    // A server that is away is traced; content that cannot be read is a fault to hear about.
    ASSERT_EQ(errors->reports.size(), 2u);
    EXPECT_NE(errors->reports[0].message.find("Amf/Tablet/Manifest.json failed to load: not JSON"), std::string::npos);
    EXPECT_NE(errors->reports[1].message.find("Amf/Data/1/Data.amf failed to load: not AMF3"), std::string::npos);
    EXPECT_EQ(trace.lines().size(), 1u);
}
