#include "resources/resources/ResourceManager.h"

#include "core/error/IClientErrorReporter.h"
#include "platform/amf3/Amf3Reader.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/http/HttpChannel.h"
#include "platform/http/HttpClient.h"
#include "platform/inject/Injector.h"
#include "platform/json/JsonReader.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Object.h"
#include "server/service/IUrlBuilder.h"

namespace lumi {

ResourceManager::ResourceManager() = default;
ResourceManager::~ResourceManager() = default;

void ResourceManager::inject(Injector& injector) {
    injector.fill(http_);
    injector.fill(assetUrls_, "assetUrlBuilder");
    injector.fill(errors_);
}

int ResourceManager::references(const std::string& path) const {
    const auto it = resources_.find(path);
    return it == resources_.end() ? 0 : it->second.references;
}

void ResourceManager::loadResource(const std::string& path, ResourceKind kind, std::function<void(const Value&)> loaded,
                                   std::function<void()> failed) {
    Resource& resource = resources_[path];
    resource.kind = kind;
    ++resource.references;
    if (resource.failed) {
        if (failed) UncaughtErrors::runGuarded(failed);
        return;
    }
    if (resource.loaded) {
        if (loaded) UncaughtErrors::runGuarded([&] { loaded(resource.data); });
        return;
    }
    resource.waiting.push_back({std::move(loaded), std::move(failed)});
    if (!resource.channel) fetch(path, resource);
}

void ResourceManager::unloadResource(const std::string& path, ResourceKind) {
    const auto it = resources_.find(path);
    if (it == resources_.end() || --it->second.references > 0) return;
    // Nobody holds it: forgotten, so that a later load (a retry) fetches it again. A transfer
    // still in flight ends with its channel.
    resources_.erase(it);
}

void ResourceManager::fetch(const std::string& path, Resource& resource) {
    if (!http_ || !assetUrls_) {
        failedToLoad(path, "no HTTP client or asset addresses to load it with", false);
        return;
    }
    resource.channel = http_->openChannel();
    resource.channel->setBodyFormat(resource.kind == ResourceKind::DataBundle ? HttpBodyFormat::Bytes : HttpBodyFormat::Text);
    auto status = std::make_shared<int>(0);
    std::weak_ptr<ResourceManager> weak = weak_from_this();
    HttpChannel::Handlers handlers;
    handlers.onStatus = [status](const HttpStatusEvent& e) { *status = e.status; };
    handlers.onComplete = [weak, path, status](const HttpCompleteEvent& e) {
        auto self = weak.lock();
        if (!self) return;
        self->arrived(path, *status, e.format == HttpBodyFormat::Bytes && e.bytes ? std::string(e.bytes->view()) : e.text);
    };
    auto onError = [weak, path](const HttpErrorEvent& e) {
        if (auto self = weak.lock()) self->failedToLoad(path, e.text, false);
    };
    handlers.onIoError = onError;
    handlers.onSecurityError = onError;
    resource.channel->setHandlers(std::move(handlers));

    HttpRequest request;
    request.url = assetUrls_->buildUrl(path);
    request.method = HttpMethod::Get;
    try {
        resource.channel->send(request);
    } catch (const std::exception& e) {
        failedToLoad(path, e.what(), false);
    }
}

void ResourceManager::arrived(const std::string& path, int status, const std::string& body) {
    const auto it = resources_.find(path);
    if (it == resources_.end()) return;
    Resource& resource = it->second;
    if (status != 200) {
        failedToLoad(path, "HTTP status " + std::to_string(status), false);
        return;
    }
    Value data;
    if (resource.kind == ResourceKind::Json) {
        const json::ParseResult parsed = json::parse(body);
        if (!parsed.ok()) {
            failedToLoad(path, "not JSON: " + parsed.error->message, true);
            return;
        }
        data = parsed.value;
    } else {
        const Amf3Result read = Amf3Reader().read(body);
        const auto bundle = read.ok() ? read.value.asObject() : nullptr;
        if (!bundle || !bundle->get("index").asObject()) {
            failedToLoad(path, read.ok() ? "not a data bundle" : "not AMF3: " + read.error->message, true);
            return;
        }
        data = read.value;
    }
    resource.loaded = true;
    resource.data = data;
    std::vector<Waiter> waiting;
    waiting.swap(resource.waiting);
    for (const Waiter& w : waiting) {
        if (w.loaded) UncaughtErrors::runGuarded([&] { w.loaded(data); });
    }
}

void ResourceManager::failedToLoad(const std::string& path, const std::string& why, bool badData) {
    const auto it = resources_.find(path);
    if (it == resources_.end()) return;
    Resource& resource = it->second;
    resource.failed = true;
    const std::string message = "ResourceManager: " + path + " failed to load: " + why;
    // Bad content is a fault to hear about; a server that is away is traced only.
    if (badData && errors_) {
        errors_->reportClientError("ResourceError", message, "", std::nullopt, Value::null());
    } else {
        DebugTrace::write(message);
    }
    std::vector<Waiter> waiting;
    waiting.swap(resource.waiting);
    for (const Waiter& w : waiting) {
        if (w.failed) UncaughtErrors::runGuarded(w.failed);
    }
}

}  // namespace lumi
