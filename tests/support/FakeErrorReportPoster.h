/*
 * Records posted error reports and cancellations without sending anything, and lets a test decide
 * when and how each report is answered. Ids count up from 100, while answer() and field() take the
 * position in the sent list, so the first report has id 100 and index 0.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error/IErrorReportPoster.h"

namespace lumi::testing {

// Keeps every error report it is asked to post; the test answers them.
class FakeErrorReportPoster : public IErrorReportPoster {
public:
    struct Sent {
        Id id;
        ErrorReportPost report;
        Done done;
    };

    Id post(const ErrorReportPost& report, Done done) override {
        sent.push_back({nextId, report, std::move(done)});
        return nextId++;
    }
    void cancel(Id id) override { cancelled.push_back(id); }

    void answer(std::size_t index, bool delivered) {
        // Moved out before the call, because the callback may post again and the growing list
        // would move its entries.
        Done done = std::move(sent.at(index).done);
        if (done) done(delivered);
    }

    std::optional<std::string> field(std::size_t index, std::string_view name) const {
        for (const auto& [key, value] : sent.at(index).report.fields) {
            if (key == name) return value;
        }
        return std::nullopt;
    }

    std::vector<Sent> sent;
    std::vector<Id> cancelled;
    Id nextId = 100;
};

}  // namespace lumi::testing
