#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/layout/IAssetMediator.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "tables/layout/extensions/BlackjackCard.h"

namespace lumi::testing {

// Card textures by name, each a plain colour (the rank glyphs white, so that their tint
// shows); every name asked is written down. An unknown name gives the magenta stand-in.
class CardAssets : public IAssetMediator {
public:
    static std::shared_ptr<Texture> plain(int width, int height, uint32_t argb) {
        auto root = std::make_shared<TextureRoot>(width, height);
        root->fill(argb);
        return std::make_shared<Texture>(root);
    }

    CardAssets() {
        for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A"})
            textures[rank] = plain(20, 20, 0xFFFFFFFF);
        textures["Heart"] = plain(16, 16, 0xFFE03040);
        textures["Diamond"] = plain(16, 16, 0xFFF08020);
        textures["Spade"] = plain(16, 16, 0xFF202020);
        textures["Club"] = plain(16, 16, 0xFF206020);
        textures["Jack"] = plain(16, 16, 0xFF4060E0);
        textures["Queen"] = plain(16, 16, 0xFFA040C0);
        textures["King"] = plain(16, 16, 0xFFE0C040);
    }

    std::shared_ptr<Texture> getTexture(std::string_view name) override {
        asked.emplace_back(name);
        auto it = textures.find(std::string(name));
        return it == textures.end() ? placeholder : it->second;
    }
    bool hasTexture(std::string_view name) override { return textures.count(std::string(name)) != 0; }
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view) override { return nullptr; }
    Value getXml(std::string_view) override { return {}; }
    Value getObject(std::string_view) override { return {}; }

    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::shared_ptr<Texture> placeholder = plain(32, 32, 0xFFFF00FF);
    std::vector<std::string> asked;
};

// A card as the table's layout makes it: 100 x 140, a blue back, a cream front holding the
// rank glyph, the two suit signs and the face picture.
inline std::shared_ptr<BlackjackCard> makeCard(const std::shared_ptr<IAssetMediator>& assets) {
    auto card = std::make_shared<BlackjackCard>();
    auto back = std::make_shared<Image>(CardAssets::plain(100, 140, 0xFF2050A0));
    back->setName("Back");
    card->addChild(back);
    auto front = std::make_shared<Sprite>();
    front->setName("Front");
    auto paper = std::make_shared<Image>(CardAssets::plain(100, 140, 0xFFF4EEDC));
    front->addChild(paper);
    auto part = [&](const char* name, double x, double y, double w, double h) {
        auto image = std::make_shared<Image>(CardAssets::plain(4, 4, 0xFFFFFFFF));
        image->setName(name);
        image->setPosition(x, y);
        image->setSize(w, h);
        front->addChild(image);
    };
    part("Value", 8, 8, 20, 20);
    part("SuitSmall", 10, 32, 16, 16);
    part("Suit", 30, 50, 40, 40);
    part("Face", 25, 95, 50, 36);
    card->addChild(front);
    card->setAssetMediator(assets);
    return card;
}

// A stage with one hand's card layer, the table screen's scheduler, the reporter of client
// errors, and time moved on the game's tween clock by hand.
class CardBed {
public:
    CardBed() {
        TweenClock::global().killAll();
        stage->addChild(layer);
    }
    ~CardBed() { TweenClock::global().killAll(); }

    // A card at rest in the layer at (x, y), as a hand places it.
    std::shared_ptr<BlackjackCard> card(double x, double y) {
        auto c = makeCard(assets);
        layer->addChild(c);
        c->setPosition(x, y);
        return c;
    }

    // Moves the tween clock to `seconds` after the bed's start, in frames of at most 1/60 s.
    void at(double seconds) {
        double left = seconds - now_;
        while (left > 1e-12) {
            const double step = left < 1.0 / 60 ? left : 1.0 / 60;
            now_ += step;
            TweenClock::global().advance(step);
            left -= step;
        }
        now_ = seconds;
    }
    double now() const { return now_; }

    // A completion that writes down the time of each call and its arguments.
    Value completion() {
        return FunctionValue::ofAction([this] { completions.push_back(now_); });
    }
    Value completionWithArgs() {
        return Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>([this](std::span<const Value> args) {
            completions.push_back(now_);
            completionArgs.assign(args.begin(), args.end());
            return Value();
        })));
    }

    static Value settings(std::initializer_list<std::pair<const char*, Value>> entries) {
        auto object = Object::make();
        for (const auto& [key, value] : entries) object->set(key, value);
        return Value(object);
    }
    static Value list(std::initializer_list<Value> values) {
        auto array = Array::make();
        for (const auto& v : values) array->push(v);
        return Value(array);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<CardAssets> assets = std::make_shared<CardAssets>();
    std::shared_ptr<MiniProcessManager> scheduler = std::make_shared<MiniProcessManager>();
    ErrorReportingReset resetReporting;
    std::shared_ptr<RecordingErrorReporter> errors = RecordingErrorReporter::install();
    std::vector<double> completions;
    std::vector<Value> completionArgs;

private:
    double now_ = 0;
};

}  // namespace lumi::testing
