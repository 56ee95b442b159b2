#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/ILayoutDataModel.h"
#include "platform/event/ScopedConnection.h"

namespace lumi {

class BaseSignal;
class ConsoleModel;
class IClientErrorReporter;
class Injector;

// The packed layout store. A file's index is read whole when it is added, and a file that does
// not read is refused whole (reported, the store as it was); each object is decoded from its
// file on first use, and one that does not decode is reported and forgotten, so a lookup of it
// finds nothing rather than failing again and again.
//
// The composition root binds one instance; the named signal "InitialDataBarrier", when bound,
// tells an init with a file that its initial data has arrived.
class LayoutDataModel : public ILayoutDataModel {
public:
    LayoutDataModel() = default;
    ~LayoutDataModel() override;
    LayoutDataModel(const LayoutDataModel&) = delete;
    LayoutDataModel& operator=(const LayoutDataModel&) = delete;

    // The store that init was last called on and that still lives; null before.
    static LayoutDataModel* instance();

    void inject(Injector& injector);

    void init(std::shared_ptr<const ByteArray> layoutData = nullptr) override;
    void addLayouts(std::shared_ptr<const ByteArray> layoutData) override;
    std::optional<Value> getLayoutData(std::string_view path) override;
    bool hasLayoutData(std::string_view path) const override;
    const Layouts& getAllLayoutData() override;
    void addLayoutData(std::string_view path, Value data) override;
    void deleteLayoutsByFilter(std::string_view filter) override;

    bool disableDeleteLayout() const override { return disableDeleteLayout_; }
    void setDisableDeleteLayout(bool disable) override { disableDeleteLayout_ = disable; }
    bool isReady() const override { return ready_; }
    bool initialDataBarrierHit() const override { return initialDataBarrierHit_; }

    // The decoded objects, without decoding anything.
    const Layouts& layoutData() const { return decoded_; }
    // Paths still waiting to be decoded.
    std::size_t pendingCount() const { return pending_.size(); }

    static constexpr std::string_view DIALOGS_PREFIX = "dialogs/";
    static constexpr std::string_view INITIAL_DATA_BARRIER = "InitialDataBarrier";

private:
    struct Pending {
        std::shared_ptr<const ByteArray> file;
        std::size_t start = 0;
    };

    void readIndex(const std::shared_ptr<const ByteArray>& file);
    // The decoded object under exactly this path, decoding it when it waits.
    const Value* find(const std::string& path);
    void report(const std::string& message);

    Layouts decoded_;
    std::map<std::string, Pending, std::less<>> pending_;
    bool ready_ = false;
    bool initialDataBarrierHit_ = false;
    bool disableDeleteLayout_ = false;
    std::shared_ptr<BaseSignal> initialDataBarrier_;
    ScopedConnection barrierConnection_;
    std::shared_ptr<ConsoleModel> console_;
    std::shared_ptr<IClientErrorReporter> errors_;
};

}  // namespace lumi
