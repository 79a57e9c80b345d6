/*
 * Runs one table of calls against two display layers, Sprite with Image and StageSprite with
 * StageImage, and compares the answers as text. Each case gets a container and the Layer it came
 * from, from which it makes its own leaves, and returns a string describing what happened.
 * runOnBothLayers() builds a new container for each case and layer, so cases don't affect one
 * another. Refusals are turned into text by outcome(), which lets a thrown error be expected in
 * the same way as a position or a count.
 */
#include "gaming/support/NaN.hpp"
#include "components_fixture.hpp"

#include "gaming/components/Image.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/components/classic/StageImage.hpp"
#include "gaming/components/classic/StageSprite.hpp"
#include "gaming/layouts/ILayoutContext.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/layouts/Template.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace gaming {
namespace {

using gaming::test_support::NaN;

// One display layer as the contract sees it: its container, and a leaf of 100 × 50 without
// records.
struct Layer {
    const char* name;
    // Factories rather than objects: each call makes a new container or leaf, so one case can ask
    // for several.
    std::function<std::shared_ptr<IVisualContainer>()> container;
    std::function<std::shared_ptr<IVisualElement>()> leaf;
};

// The drawing has the size of the texture behind the GPU leaf, 100 × 50, so the expected numbers
// hold for both layers.
std::shared_ptr<platform::VectorDrawing> drawing100x50() {
    return platform::VectorDrawing::fromSvgText(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\" viewBox=\"0 0 100 50\">"
        "<rect width=\"100\" height=\"50\" fill=\"#e0a020\"/></svg>",
        "Leaf");
}

// Writes the geometry as one line of text. Stream output drops the decimals of whole numbers, so a
// width of 200.0 reads "w=200", as the expected strings have it.
std::string place(const IVisualElement& e) {
    std::ostringstream out;
    out << "x=" << e.x() << " y=" << e.y() << " w=" << e.width() << " h=" << e.height();
    return out.str();
}

// What a call answered, a failure included, as a text both layers are compared on.
std::string outcome(const std::function<std::string()>& call) {
    try {
        return call();
    } catch (const std::out_of_range&) {
        return "out_of_range";
    } catch (const std::invalid_argument&) {
        return "invalid_argument";
    } catch (const std::logic_error& error) {
        // Only here is the message part of the answer, so the wording of these errors is compared
        // between the layers too.
        return std::string("logic_error: ") + error.what();
    }
}

// One call sequence and the text it must answer. The layer is passed along with the container
// because leaves have to come from the same layer as the box they go into.
struct ContractCase {
    const char* name;
    std::function<std::string(IVisualContainer&, const Layer&)> run;
    std::string expected;
    // Set only where the classic layer is meant to answer otherwise.
    std::optional<std::string> onClassicLayer = std::nullopt;
};

const std::vector<ContractCase>& containerCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ContractCase> cases{
        {"children are appended and inserted by index",
         [](IVisualContainer& box, const Layer& layer) {
             auto a = layer.leaf(), b = layer.leaf(), c = layer.leaf();
             box.addElement(a);
             box.addElement(b);
             box.addElementAt(c, 1);
             // Inserting c at 1 gives the order a, c, b. Taking index 0 twice must therefore
             // return a and then c, leaving one child.
             const auto first = box.removeElementAt(0), second = box.removeElementAt(0);
             return std::to_string(box.numChildren()) + (first == a ? " a" : " ?") + (second == c ? " c" : " ?");
         },
         "1 a c"},
        {"removing a child returns it with its records",
         [](IVisualContainer& box, const Layer& layer) {
             auto a = layer.leaf();
             // The record belongs to the element and not to the container, so one record is still
             // there after the removal.
             box.addElement(a, {$x(4)});
             const auto removed = box.removeElement(a);
             return std::string(removed == a ? "same" : "other") + " n=" + std::to_string(box.numChildren()) +
                    " records=" + std::to_string(a->getLayouts().size());
         },
         "same n=0 records=1"},
        {"removing an element that is not a child answers none",
         [](IVisualContainer& box, const Layer& layer) {
             box.addElement(layer.leaf());
             // A leaf that was never added and a null pointer are both answered with null instead
             // of an exception, and the one real child stays.
             const bool stranger = box.removeElement(layer.leaf()) == nullptr;
             const bool empty = box.removeElement(nullptr) == nullptr;
             return std::string(stranger && empty ? "none" : "an element") + " n=" + std::to_string(box.numChildren());
         },
         "none n=1"},
        {"indices past the end are refused",
         [](IVisualContainer& box, const Layer& layer) {
             box.addElement(layer.leaf());
             // With a single child at index 0, inserting at 2 would leave a gap and removing at 1
             // names nobody.
             return outcome([&] { box.addElementAt(layer.leaf(), 2); return std::string("added"); }) + " " +
                    outcome([&] { box.removeElementAt(1); return std::string("removed"); }) + " n=" +
                    std::to_string(box.numChildren());
         },
         "out_of_range out_of_range n=1"},
        {"an element that is not a display object is refused",
         [](IVisualContainer& box, const Layer&) {
             // A Template can be passed as an element but is not a display object. Adding it
             // throws, while removing it just answers null.
             auto stranger = std::make_shared<Template>(std::make_shared<Sprite>());
             return outcome([&] { box.addElement(stranger); return std::string("added"); }) +
                    (box.removeElement(stranger) == nullptr ? " none" : " removed");
         },
         "invalid_argument none"},
        {"passed layouts lay the element out at once",
         [](IVisualContainer& box, const Layer& layer) {
             box.setActualSize(400, 300);
             auto a = layer.leaf();
             // In a box of 400 × 300, half the width is 200, and a bottom distance of 0 puts a
             // leaf 50 high at y = 300 - 50 = 250.
             box.addElement(a, {$width(50).pct(), $bottom(0)});
             return place(*a);
         },
         "x=0 y=250 w=200 h=50"},
        {"records carried in are applied on insertion only by the GPU layer",
         [](IVisualContainer& box, const Layer& layer) {
             box.setActualSize(400, 300);
             auto a = layer.leaf();
             // The record is attached before the leaf has a parent. The GPU layer shows x = 10
             // right after insertion, the classic layer only after layoutChildren(), hence the two
             // expected texts.
             a->addLayout({$x(10)});
             box.addElement(a);
             const std::string inserted = place(*a);
             box.layoutChildren();
             return inserted + " | " + place(*a);
         },
         "x=10 y=0 w=100 h=50 | x=10 y=0 w=100 h=50",
         "x=0 y=0 w=100 h=50 | x=10 y=0 w=100 h=50"},
        {"an unsized container measures its content",
         [](IVisualContainer& box, const Layer& layer) {
             box.addElement(layer.leaf(), {$x(20), $y(5)});
             // The leaves span x from 20 to 160 and y from 5 to 90, so the box measures 140 × 85:
             // the extent of the content, not the distance from the origin.
             box.addElement(layer.leaf(), {$x(60), $y(40)});
             return place(box);
         },
         "x=0 y=0 w=140 h=85"},
        {"a size lays out every child, without numbers nothing",
         [](IVisualContainer& box, const Layer& layer) {
             auto a = layer.leaf();
             box.addElement(a);
             // Added after insertion, the records wait for the next layout pass. A size of NaN ×
             // NaN does not start one, but a width of 400 does and gives the leaf 50 percent of
             // it, 200.
             a->addLayout({$x(10), $width(50).pct()});
             box.setActualSize(NaN, NaN);
             const std::string before = place(*a);
             // Only the width is given, so the height of the box is still the measured 50 of its
             // leaf.
             box.setActualSize(400, NaN);
             return before + " | " + place(*a) + " | " + place(box);
         },
         "x=0 y=0 w=100 h=50 | x=10 y=0 w=200 h=50 | x=0 y=0 w=400 h=50"},
        {"a container's size never scales its children",
         [](IVisualContainer& box, const Layer& layer) {
             auto a = layer.leaf();
             box.addElement(a);
             // The box reports 300 × 600 while its leaf stays 100 × 50, so the size is kept as a
             // number and not applied as a scale.
             box.setActualSize(300, 600);
             return place(*a) + " | " + place(box);
         },
         "x=0 y=0 w=100 h=50 | x=0 y=0 w=300 h=600"},
        {"a position writes only its numbers",
         [](IVisualContainer& box, const Layer&) {
             // NaN means "leave this one alone": the second call sets y to 7 and must not disturb
             // the x of 5.
             box.setActualPosition(5, NaN);
             box.setActualPosition(NaN, 7);
             return place(box);
         },
         "x=5 y=7 w=0 h=0"},
        {"pivots are taken only by the GPU layer",
         [](IVisualContainer& box, const Layer&) {
             box.setActualPivots(NaN, NaN);
             return outcome([&] {
                 // Only the x pivot has a number, so y stays 0. The casts to int keep decimals out
                 // of the compared text.
                 box.setActualPivots(3, NaN);
                 return "pivots " + std::to_string(static_cast<int>(box.pivotX())) + " " +
                        std::to_string(static_cast<int>(box.pivotY()));
             });
         },
         "pivots 3 0",
         "logic_error: Stage based components don't support pivots."},
        {"direct placement is refused",
         [](IVisualContainer& box, const Layer&) {
             std::string answers;
             // Goes through the six setters as member pointers of the interface, so the calls
             // reach whichever layer the box belongs to.
             for (void (IVisualElement::*write)(double) :
                  {&IVisualElement::setX, &IVisualElement::setY, &IVisualElement::setWidth, &IVisualElement::setHeight,
                   &IVisualElement::setPivotX, &IVisualElement::setPivotY}) {
                 answers += outcome([&] { (box.*write)(9); return std::string("accepted"); }) + "; ";
             }
             // The geometry is added to the answer to show that the refused writes of 9 left
             // position and size at 0.
             return answers + place(box);
         },
         "logic_error: Forbidden, use layouts; logic_error: Forbidden, use layouts; "
         "logic_error: Forbidden, use layouts; logic_error: Forbidden, use layouts; "
         "logic_error: Forbidden, use layouts; logic_error: Forbidden, use layouts; x=0 y=0 w=0 h=0"},
        {"the layout context is made once, centred on the container, and handed to children",
         [](IVisualContainer& box, const Layer& layer) {
             // Fetched before the child is added, so the later comparisons show that both box and
             // child use this same object.
             const auto context = box.layoutContext();
             auto a = layer.leaf();
             box.addElement(a);
             std::string answer = context->hAlign() + " " + context->vAlign();
             answer += context->host() == &box ? " hosted" : " elsewhere";
             answer += box.layoutContext() == context && a->parentContext() == context ? " kept" : " remade";
             // The box has no parent and therefore no parent context, although it has made a
             // context of its own for its children.
             answer += box.parentContext() == nullptr ? " orphan" : " parented";
             box.removeElement(a);
             // Removal must clear the child's context, or it would go on pointing at a container
             // it has left.
             answer += a->parentContext() == nullptr ? " released" : " held";
             return answer;
         },
         "center center hosted kept orphan released"},
        {"a context set replaces the made one",
         [](IVisualContainer& box, const Layer& layer) {
             // The host tells the contexts apart: the one taken from the other container names
             // that container, not the box.
             auto other = layer.container();
             box.setLayoutContext(other->layoutContext());
             // An element with a record is added in between, so the replaced context has to last
             // through an insertion with layout.
             box.addElement(layer.leaf(), {$x(1)});
             return std::string(box.layoutContext()->host() == other.get() ? "replaced" : "kept");
         },
         "replaced"},
        {"rotation is read back as written",
         [](IVisualContainer& box, const Layer&) {
             box.setRotation(0.25);
             // std::to_string writes six decimals, which is why 0.25 is expected as "0.250000".
             return std::to_string(box.rotation());
         },
         "0.250000"},
    };
    return cases;
}

// A leaf of either layer, outside any container: its size is shown by scaling its content.
const std::vector<ContractCase>& leafCases() {
    static const std::vector<ContractCase> cases{
        {"a size is read back in the parent's pixels, also without a parent",
         [](IVisualContainer&, const Layer& layer) {
             auto a = layer.leaf();
             // The leaf has no parent here. Its content is scaled to a width of 200, and the NaN
             // leaves the height at 50.
             a->setActualSize(200, NaN);
             return place(*a);
         },
         "x=0 y=0 w=200 h=50"},
        {"a size is the unrotated one",
         [](IVisualContainer& box, const Layer& layer) {
             auto a = layer.leaf();
             box.addElement(a);
             // A quarter turn would swap the sides of the bounding box. Turning back to 0 before
             // reading shows that 200 × 25 was applied to the leaf's own axes.
             a->setRotation(std::numbers::pi / 2);
             a->setActualSize(200, 25);
             a->setRotation(0);
             return place(*a);
         },
         "x=0 y=0 w=200 h=25"},
    };
    return cases;
}

class ContractTest : public test_support::ComponentsTest {
protected:
    // Each case on a fresh container of each layer.
    void runOnBothLayers(const std::vector<ContractCase>& cases) {
        // texture() is static in the fixture, so these factories need no captures.
        const Layer gpu{"GPU layer", [] { return std::make_shared<Sprite>(); },
                        [] { return std::make_shared<Image>(texture(100, 50)); }};
        const Layer classic{"classic layer", [] { return std::make_shared<StageSprite>(); },
                            [] { return std::make_shared<StageImage>(drawing100x50()); }};
        for (const ContractCase& c : cases) {
            for (const Layer* layer : {&gpu, &classic}) {
                // The classic layer falls back to the common answer unless the case sets its own.
                const std::string expected = layer == &classic && c.onClassicLayer ? *c.onClassicLayer : c.expected;
                const auto box = layer->container();
                // outcome() also surrounds the whole case, so a logic error thrown outside a
                // case's own checks is compared as text and the loop goes on. The message names
                // the case and the layer, since one test covers the whole table.
                EXPECT_EQ(outcome([&] { return c.run(*box, *layer); }), expected) << c.name << " on the " << layer->name;
            }
        }
    }
};

TEST_F(ContractTest, ContainersOfBothLayersAnswerTheSameCallsTheSameWay) { runOnBothLayers(containerCases()); }

TEST_F(ContractTest, LeavesOfBothLayersAreSizedTheSameWay) { runOnBothLayers(leafCases()); }

}  // namespace
}  // namespace gaming
