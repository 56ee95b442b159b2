#pragma once

#include <functional>
#include <memory>

namespace lumi {

class BitmapFontRegistry;
class ConsoleModel;
class GraphicsContext;
class IActivationGate;
class IErrorReporter;
class IResourceCache;
class IStatsController;
class ImageDecoder;
class LoaderContext;
class Mixer;
class ServiceRegistry;

// What every resource is built with: the bundle cache it hands downloaded data to, and the
// collaborators its loading, conversion and failure reports need. The resource manager gives
// one shared set to every resource it creates; each member may be missing in a test that does
// not need it, with the fallback named beside it.
struct ResourceServices {
    // Downloaded data that may be a bundle is offered here; none: nothing is kept.
    std::shared_ptr<IResourceCache> cache;
    // What loaders are made over; none: a resource makes no loader.
    std::shared_ptr<LoaderContext> loaders;
    // Where sounds decode into and play through; none: sounds are decoded but silent.
    std::shared_ptr<Mixer> mixer;
    // Whether the application is in the foreground; none: always.
    std::shared_ptr<IActivationGate> activation;
    // The statistics controller; none: nothing is recorded.
    std::shared_ptr<IStatsController> statistics;
    // The request layer's shared hooks, read at the moment of a final failure, so that a
    // handler installed after the resource was made is the one called; none: no hook.
    std::shared_ptr<ServiceRegistry> registry;
    // The start-up tally of downloaded bytes; none: the boot progress tracker's.
    std::function<void(double bytes)> addBytesLoaded;
    // Client error reports and the uncaught-error path; none: the application's reporter.
    std::shared_ptr<IErrorReporter> errors;
    // The console whose last lines go with a report; none: the console's instance.
    std::shared_ptr<const ConsoleModel> console;

    // Textures are made in this context and decoded by this decoder; fonts register here.
    std::shared_ptr<GraphicsContext> graphics;
    std::shared_ptr<ImageDecoder> images;
    std::shared_ptr<BitmapFontRegistry> fonts;
};

}  // namespace lumi
