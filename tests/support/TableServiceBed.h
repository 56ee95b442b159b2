#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "server/dataModel/PlayerIdentity.h"
#include "src/server/support/SentForm.h"
#include "src/server/support/ServiceTestBed.h"
#include "support/TableBed.h"
#include "tables/service/TableService.h"
#include "tables/signals/TableServiceResponseSignal.h"
#include "tables/util/TablesClasses.h"

namespace lumi::testing {

// The table bed with the table service over a scripted transport: the player "42" (identity
// and player id), the service's answers handled through the request layer, and every request
// sent, the response signal, "LeaveSignal" and "StopProcessingActions" recorded in order in
// the table bed's lines.
class TableServiceBed : public TableBed {
public:
    // A scripted transport unless the test brings a real one.
    explicit TableServiceBed(std::unique_ptr<IHttpTransport> realTransport = nullptr) : net(std::move(realTransport)) {
        registerTablesClasses(ClassRegistry::shared());
        auto identity = std::make_shared<PlayerIdentity>();
        identity->setUserId("42");
        player->setIdentity(identity);
        player->setPlayerId(std::string("42"));
        TableService::Collaborators c;
        c.table = model;
        c.player = player;
        c.response = response;
        c.actions = actions;
        c.specs = std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &fx.specs);
        c.processManager = fx.processManager;
        c.leave = leave;
        service = std::make_shared<TableService>(net.dependencies(), std::move(c));
        listen(*response, "response");
        listen(*leave, "LeaveSignal");
        listen(*net.signals.stopProcessingActions, "StopProcessingActions");
    }

    // One frame of the network, its timers and its callbacks.
    void netFrame() { net.frame(); }
    // The requests sent so far (scripted transport only), as "path field=value&...".
    std::vector<std::string> sent() const {
        std::vector<std::string> lines;
        for (const auto& request : net.transport->sent()) {
            const std::string url = request.url;
            std::string path = url.substr(url.find(".test/") + 6);
            path = path.substr(0, path.find('?'));
            std::string line = path;
            const std::string body(request.body.begin(), request.body.end());
            bool first = true;
            for (const auto& [name, value] : decodeForm(body)) {
                line += (first ? " " : "&") + name + "=" + value;
                first = false;
            }
            lines.push_back(line);
        }
        return lines;
    }

    ServiceTestBed net;
    std::shared_ptr<TableServiceResponseSignal> response = std::make_shared<TableServiceResponseSignal>();
    std::shared_ptr<BaseSignal> leave = std::make_shared<BaseSignal>("LeaveSignal");
    std::shared_ptr<TableService> service;
};

}  // namespace lumi::testing
