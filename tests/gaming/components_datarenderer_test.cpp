/*
 * Checks how DataRenderer turns a list into item renderers inside a container, and when it reuses,
 * releases or replaces them. The fixture binds a sprite and a Row factory to the renderer under
 * test, and the tests then change the list, the recipe or the choosing function. Row counts its
 * prepare and release calls, and comparing row pointers from before and after a change shows which
 * ones were kept.
 */
#include "components_fixture.hpp"

#include "gaming/components/DataRenderer.hpp"
#include "gaming/components/Quad.hpp"
#include "gaming/components/Sprite.hpp"
#include "gaming/layouts/LayoutFunctions.hpp"
#include "gaming/layouts/Template.hpp"

#include <gtest/gtest.h>

namespace gaming {
namespace {

// Being a Quad makes it a display object the sprite can hold, and the renderer interface gives it
// the data. The counters tell a reused row from a new one.
class Row : public Quad, public IItemRenderer {
public:
    void prepare(const Value& data) override {
        shown = data.asText();
        ++prepares;
    }
    void release() override { ++releases; }
    std::string shown;
    int prepares = 0;
    int releases = 0;
};

Value::List words(std::initializer_list<const char*> items) {
    Value::List list;
    for (const char* item : items) list.emplace_back(item);
    return list;
}

class DataRendererTest : public test_support::ComponentsTest {
protected:
    std::vector<std::shared_ptr<Row>> rows() const {
        std::vector<std::shared_ptr<Row>> out;
        // The range is evaluated before the loop variable comes into scope, so
        // renderer.renderers() still means the fixture's member. The cast would give null for
        // anything that is not a Row.
        for (const auto& renderer : renderer.renderers()) out.push_back(std::dynamic_pointer_cast<Row>(renderer));
        return out;
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& row : rows()) out.push_back(row->shown);
        return out;
    }

    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    std::shared_ptr<const ClassFactory<Row>> recipe = std::make_shared<ClassFactory<Row>>();
    std::shared_ptr<BindableArray> list = std::make_shared<BindableArray>(words({"a", "b", "c", "d", "e", "f", "g", "h"}));
    // Declared after sprite and recipe because it is built from them, and members are initialised
    // in order of declaration.
    DataRenderer renderer{sprite, recipe};
};

TEST_F(DataRendererTest, BindingRendersEveryElementInOrder) {
    EXPECT_TRUE(renderer.renderers().empty());  // no list yet
    renderer.setDataProvider(list);
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"}));
    EXPECT_EQ(sprite->numChildren(), 8u);
    // The position in the list is also the child index, so what is drawn on top follows the order
    // of the list.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(sprite->getChildIndex(rows()[i].get()), int(i));
}

TEST_F(DataRendererTest, ShorterListReusesTheFirstRenderersAndReleasesTheRest) {
    renderer.setDataProvider(list);
    // This copy keeps the rows alive, so the three that are dropped can still be examined.
    const auto before = rows();
    list->setValue(words({"v", "w", "x", "y", "z"}));
    const auto after = rows();
    ASSERT_EQ(after.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(after[i], before[i]);
        // Prepared once for the first list and once for the second, without being built anew.
        EXPECT_EQ(after[i]->prepares, 2);
    }
    EXPECT_EQ(shown(), (std::vector<std::string>{"v", "w", "x", "y", "z"}));
    for (std::size_t i = 5; i < 8; ++i) {
        EXPECT_EQ(before[i]->releases, 1);
        EXPECT_EQ(before[i]->parent(), nullptr);
    }
    EXPECT_EQ(sprite->numChildren(), 5u);
}

TEST_F(DataRendererTest, ListChangesInPlaceRenderAgain) {
    renderer.setDataProvider(list);
    // The list object stays the same and no provider is set again: its own change notice leads to
    // the ninth renderer.
    list->add(std::string("i"));
    EXPECT_EQ(renderer.renderers().size(), 9u);
    EXPECT_EQ(shown().back(), "i");
}

TEST_F(DataRendererTest, SameRecipeAgainDoesNotRenderAndANewOneDoes) {
    renderer.setDataProvider(list);
    const auto first = rows();
    // The same factory pointer counts as no change, so the prepare count stays at 1. A different
    // factory object renders again even though it makes the same type.
    renderer.setItemRenderer(recipe);
    EXPECT_EQ(first[0]->prepares, 1);
    renderer.setItemRenderer(std::make_shared<const ClassFactory<Row>>());
    EXPECT_EQ(first[0]->prepares, 2);  // renderers are reused by position whatever the recipe
}

TEST_F(DataRendererTest, OldListIsNoLongerFollowed) {
    renderer.setDataProvider(list);
    auto other = std::make_shared<BindableArray>(words({"x"}));
    renderer.setDataProvider(other);
    // Changed after it was replaced: if it were still followed, "p" and "q" would show up in place
    // of "x".
    list->setValue(words({"p", "q"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"x"}));
}

TEST_F(DataRendererTest, FunctionChoosesRenderersAndLeftoversAreReleased) {
    renderer.setDataProvider(list);
    const auto before = rows();
    std::vector<std::size_t> asked;
    // Reuses the recycled renderers in reverse for the first three elements only.
    renderer.setItemRendererFunction([&](const DataRenderer::Renderers& recycled, std::size_t index) {
        asked.push_back(index);
        // Taking the last entry each time yields old rows 7, 6 and 5, which works because a row
        // that has been used leaves the recycled list before the next question. Indexes 3 to 7 get
        // new rows.
        return index < 3 ? recycled[recycled.size() - 1] : DataRenderer::RendererPtr(std::make_shared<Row>());
    });
    const auto after = rows();
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(after[0], before[7]);
    EXPECT_EQ(after[1], before[6]);
    EXPECT_EQ(after[2], before[5]);
    EXPECT_EQ(after[0]->shown, "a");
    EXPECT_EQ(after[0]->releases, 1);  // taken out of use before it is used again
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(before[i]->releases, 1);
    // Old rows 0 to 4 were never handed back by the function, so they are out of the sprite, and
    // its 8 children are 3 reused and 5 new rows.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(before[i]->parent(), nullptr);
    EXPECT_EQ(asked.size(), 8u);
    EXPECT_EQ(sprite->numChildren(), 8u);
}

TEST_F(DataRendererTest, TemplateContainerPlacesTheRenderers) {
    auto slots = std::make_shared<Template>(std::make_shared<Sprite>());
    // One placeholder for each of the two elements: the second renderer takes its y of 50 from the
    // second one.
    slots->addPlaceHolder({$y(0)});
    slots->addPlaceHolder({$y(50)});
    DataRenderer placed(slots, recipe);
    placed.setDataProvider(std::make_shared<BindableArray>(words({"one", "two"})));
    ASSERT_EQ(placed.renderers().size(), 2u);
    EXPECT_EQ(placed.renderers()[1]->y(), 50);
}

}  // namespace
}  // namespace gaming
