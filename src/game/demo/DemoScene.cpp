/*
 * Builds a scene that shows the display classes side by side and runs it in the host. runDemo
 * makes the atlas and a renderer whose root is a DemoRoot, registers its listeners and starts the
 * renderer; ROOT_CREATED then calls DemoRoot::build, which fills the root. The classic layer is
 * filled by runDemo itself and does not pass through the root. The listeners capture locals of
 * runDemo by reference, so host.run() has to be called while those locals are still alive.
 */
#include "game/demo/DemoScene.hpp"

#include "game/demo/DemoArt.hpp"
#include "platform/app/Host.hpp"
#include "platform/classic/VectorImage.hpp"
#include "platform/core/Log.hpp"
#include "platform/display/Button.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/ParticleSystem.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TextField.hpp"
#include "platform/files/AppFiles.hpp"
#include "platform/text/BitmapFont.hpp"
#include "platform/textures/TextureAtlas.hpp"

#include <cmath>

namespace game::demo {

namespace {

namespace DisplayEvent = platform::DisplayEvent;
namespace RendererEvent = platform::RendererEvent;
namespace classic = platform::classic;
using platform::AppFiles;
using platform::BitmapFont;
using platform::Button;
using platform::ConcreteTexture;
using platform::Display;
using platform::DisplayObjectContainer;
using platform::Event;
using platform::GlowFilter;
using platform::GpuRenderer;
using platform::Host;
using platform::Image;
using platform::MovieClip;
using platform::ParticleSystem;
using platform::Quad;
using platform::Rectangle;
using platform::Runtime;
using platform::ScopedListener;
using platform::TextField;
using platform::TextureAtlas;
using platform::VectorDrawing;
using platform::logWarn;

// The dot texture is also handed to fromXml directly by DemoRoot::build, next to this text.
const char* const POLLEN = R"(<emitter texture="dot" maxParticles="120">
  <position x="0" y="0" xVariance="20" yVariance="6"/>
  <emission rate="40"/>
  <lifespan value="1.6" variance="0.4"/>
  <speed value="60" variance="20"/>
  <angle value="270" variance="35"/>
  <gravity x="0" y="40"/>
  <startSize value="12" variance="3"/>
  <endSize value="4" variance="1"/>
  <startColor r="1" g="0.9" b="0.3" a="1"/>
  <endColor r="1" g="0.6" b="0.1" a="0"/>
</emitter>)";

// The font of the game when it is installed, else the built-in one.
std::string demoFont() {
    // A path that does not resolve, a missing file and a font that fails to load all end at the
    // built-in font, so the caller gets a usable name in each case.
    const char* const path = "fonts/GoodDog.fnt";
    // With an error code, exists reports a failing file system as false instead of throwing.
    std::error_code error;
    if (auto file = AppFiles::current().resolve(path); file && std::filesystem::exists(*file, error)) {
        if (auto font = BitmapFont::load(path)) {
            // Texts refer to a font by name, so it is registered before its name is handed out.
            BitmapFont::registerFont(font);
            return font->name();
        }
    }
    logWarn(std::string("No \"") + path + "\" installed; the demo's texts use the built-in font");
    auto builtIn = BitmapFont::builtIn();
    BitmapFont::registerFont(builtIn);
    return builtIn->name();
}

std::shared_ptr<TextField> text(double w, double h, const std::string& content, const std::string& font, double size,
                                std::uint32_t colour) {
    auto field = std::make_shared<TextField>(w, h, content, font, size, colour);
    field->setAutoScale(true);
    return field;
}

// The scene under the renderer's root; it lives as long as the root.
class DemoRoot : public DisplayObjectContainer {
public:
    // Children are added from back to front. The font has to be settled first, because the texts
    // and the button's label are given its name.
    void build(const std::shared_ptr<TextureAtlas>& atlas, double width) {
        const std::string font = demoFont();

        auto title = text(width - 40, 60, "Waxmoor display demo", font, 44, 0xCC3300);
        title->setX(20);
        title->setY(20);
        addChild(title);
        auto cyrillic = text(width - 40, 50, "Вулик і бджоли — привіт!", font, 36, 0x3E2723);
        cyrillic->setX(20);
        cyrillic->setY(80);
        addChild(cyrillic);

        // A honeycomb of atlas images: one batch.
        for (int i = 0; i < 24; ++i) {
            auto cell = std::make_shared<Image>(atlas->getTexture("hex"));
            // Eight cells to a row, with the odd row pushed half a step to the right. Cell 9 is
            // column 1 of row 1: x = 20 + 40 + 20 = 80 and y = 150 + 36 = 186.
            cell->setX(20 + (i % 8) * 40 + (i / 8 % 2) * 20);
            cell->setY(150 + (i / 8) * 36);
            cell->setScaleX(i % 3 == 0 ? -0.9 : 0.9);
            cell->setScaleY(0.9);
            // A negative scale mirrors the cell about its own left edge, so it would lie to the
            // left of its place. Moving it by 43, about 48 × 0.9, puts it back into the grid.
            if (i % 3 == 0) cell->setX(cell->x() + 43);
            cell->setAlpha(i % 4 == 1 ? 0.5 : 1);
            addChild(cell);
        }

        auto glowing = std::make_shared<Image>(atlas->getTexture("hex"));
        glowing->setX(380);
        glowing->setY(160);
        glowing->setScaleX(1.8);
        glowing->setScaleY(1.8);
        glowing->setFilter(std::make_shared<GlowFilter>(0xFFFF66, 1, 10));
        addChild(glowing);

        // A clipped container whose content reaches beyond its rectangle.
        auto window = std::make_shared<DisplayObjectContainer>();
        window->setX(20);
        window->setY(290);
        // The rectangle starts at 0, 0 like the Quad inside, not at the window's place in the
        // root.
        window->setClipRect(Rectangle{0, 0, 240, 120});
        window->addChild(std::make_shared<Quad>(240, 120, 0x5D4037));
        for (int i = 0; i < 6; ++i) {
            auto bee = std::make_shared<Image>(atlas->getTexture("bee_1"));
            // At scale 1.5 a bee is 60 wide and high. The first spans -30 to 30 and the last 220
            // to 280, so both cross a side of the 240 wide window; the rows at -15 and 90 cross
            // its top and bottom.
            bee->setX(-30 + i * 50);
            bee->setY(i % 2 == 0 ? -15 : 90);
            bee->setScaleX(1.5);
            bee->setScaleY(1.5);
            window->addChild(bee);
        }
        addChild(window);

        // A bee beating its wings, on the global clock.
        auto bee = std::make_shared<MovieClip>(atlas->getTextures("bee_"), 8);
        bee->setX(330);
        bee->setY(300);
        bee->setScaleX(3);
        bee->setScaleY(3);
        Runtime::current().globalClock().add(bee);
        addChild(bee);

        auto pollen = ParticleSystem::fromXml(POLLEN, atlas->getTexture("dot"));
        // The emitter is moved before the start, so that the first particles already leave from
        // the right place.
        pollen->setEmitterPosition(width / 2, 640);
        pollen->start();
        Runtime::current().globalClock().add(pollen);
        addChild(pollen);

        auto button = Button::create(atlas->getTexture("button_up"), "Tap me");
        button->label().setFontName(font);
        button->label().setFontSize(30);
        button->label().setColor(0xFFFFFF);
        button->label().setAutoScale(true);
        // 160 is the width of the button_up region; the two must change together for the button to
        // stay centred.
        button->setX((width - 160) / 2);
        button->setY(700);
        addChild(button);
        taps_ = text(width - 40, 40, "Taps: 0", font, 28, 0x1B5E20);
        taps_->setX(20);
        taps_->setY(770);
        addChild(taps_);
        // The callback uses this, so the subscription is kept in a member of the same object and
        // not in a local of build.
        triggered_ = button->addEventListener(DisplayEvent::TRIGGERED, [this](Event&) {
            taps_->setText("Taps: " + std::to_string(++tapCount_));
        });
    }

private:
    std::shared_ptr<TextField> taps_;
    int tapCount_ = 0;
    // Declared last and therefore destroyed first, before the text field and the counter its
    // callback uses.
    ScopedListener triggered_;
};

}  // namespace

int runDemo(Host& host) {
    Display& display = host.display();
    host.setClearColor(0xFF, 0xF3, 0xD6);

    // Kept for the whole run, since the CONTEXT_CREATED listener reads the page again each time it
    // fires.
    const DemoAtlas art = makeDemoAtlas();
    auto atlas = std::make_shared<TextureAtlas>(ConcreteTexture::fromPixels(pixelsOf(art.page)), art.descriptor);
    const double width = host.runtime().stageWidth(), height = host.runtime().stageHeight();
    auto renderer = GpuRenderer::create([] { return std::make_shared<DemoRoot>(); }, {0, 0, width, height});
    // Both listeners are in place before start(), so an event raised during the start is not
    // missed.
    ScopedListener rootCreated = renderer->addEventListener(RendererEvent::ROOT_CREATED, [&](Event&) {
        // The static cast holds because the factory given to GpuRenderer::create makes a DemoRoot
        // and nothing else.
        std::static_pointer_cast<DemoRoot>(renderer->root())->build(atlas, width);
    });
    // The atlas is made in code, so after a loss of the GPU context its pixels are simply sent again.
    ScopedListener contextCreated = renderer->addEventListener(RendererEvent::CONTEXT_CREATED, [&](Event&) {
        atlas->texture()->root().upload(pixelsOf(art.page));
    });
    renderer->start();

    // The classic layer: a drawing above everything, on a filled band.
    auto band = std::make_shared<Quad>(width, 150, 0x4E342E);
    band->setY(height - 150);
    band->setAlpha(0.85);
    display.classicLayer().addChild(band);
    auto flower = std::make_shared<classic::VectorImage>(VectorDrawing::fromSvgText(DEMO_FLOWER_SVG, "Flower"));
    // The drawing is 120.5 wide and high, so an offset of 140 leaves 19.5 to the right and bottom
    // edges.
    flower->setX(width - 140);
    flower->setY(height - 140);
    display.classicLayer().addChild(flower);
    auto bigFlower = std::make_shared<classic::VectorImage>(VectorDrawing::fromSvgText(DEMO_FLOWER_SVG, "Flower"));
    bigFlower->setX(20);
    bigFlower->setY(height - 135);
    // Stretches the square drawing to about twice its width at nearly its own height, so the
    // flower appears in two proportions.
    bigFlower->setWidth(240);
    bigFlower->setHeight(120);
    display.classicLayer().addChild(bigFlower);

    return host.run();
}

}  // namespace game::demo
