#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace lumi {

class LobbyCardData;
class LobbyPageView;

namespace lobby {

class Mediator;

// The card-type table: a card's `_type` to the controller class the page controller builds for
// it. Libraries that come later register their kinds (the tournament and promotion
// cards); until one does, its type holds no maker and its slot shows without a controller, as
// for a type the table lacks.
class LobbyCardTypes {
public:
    using Maker = std::function<std::unique_ptr<Mediator>(const std::shared_ptr<LobbyPageView>& view, int index,
                                                          std::shared_ptr<LobbyCardData> card)>;

    // The application's table, filled with the lobby's own kinds on first use.
    static LobbyCardTypes& shared();

    LobbyCardTypes();
    // Replaces the maker of the type (none: the type keeps no controller).
    void add(std::string type, Maker maker);
    // Whether the table lists the type, with or without a maker.
    bool has(std::string_view type) const;
    // The type's controller, or none for a type without a maker or not listed.
    std::unique_ptr<Mediator> make(std::string_view type, const std::shared_ptr<LobbyPageView>& view, int index,
                                   std::shared_ptr<LobbyCardData> card) const;

    template <class M>
    static Maker maker() {
        return [](const std::shared_ptr<LobbyPageView>& view, int index, std::shared_ptr<LobbyCardData> card) {
            return std::unique_ptr<Mediator>(std::make_unique<M>(view, index, std::move(card)));
        };
    }

private:
    std::map<std::string, Maker, std::less<>> makers_;
};

}  // namespace lobby
}  // namespace lumi
