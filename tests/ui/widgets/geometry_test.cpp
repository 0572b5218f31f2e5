/*
 * Builds small Button trees on the stack and checks how moving and drawing walk them: how far a
 * root may go, how a container places its children, and which buttons one draw reaches. No fixture
 * prepares the display here, so the tests compare positions and the handler log, not pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widgets/handlers.h"
#include "ui/widgets/panel.h"
#include "widgets_fixture.h"

namespace kx {
namespace {

using test::handler_log;
using Log = std::vector<std::string>;

TEST(PanelGeometry, PanelMoveKeepsTheRootOnTheDisplay) {
    const struct {
        int dx, dy, x, y;
    } cases[] = {
        {10, 20, 110, 70},     // a move inside the display
        {-150, -80, 0, 0},     // stopped at the top-left
        {300, 300, 219, 169},  // stopped with its far corner at (319, 199)
    };
    // A button reaches x + w and y + h inclusive, so this root stops at 319 - 100 = 219 and 199 -
    // 30 = 169.
    for (const auto& c : cases) {
        Button child{.x = 105, .y = 55};
        Button root{.children = &child, .x = 100, .y = 50, .w = 100, .h = 30};
        panel_move(&root, c.dx, c.dy);
        EXPECT_EQ(root.x, c.x);
        EXPECT_EQ(root.y, c.y);
        EXPECT_EQ(child.x - root.x, 5) << "the tree moves as one";
        EXPECT_EQ(child.y - root.y, 5);
    }
}

TEST(PanelGeometry, AContainerBringsItsChildrenToItsCorner) {
    Button grandchild{.x = 12, .y = 3};
    Button second{.x = 12, .y = 0};
    Button first{.next = &second, .children = &grandchild, .x = 0, .y = 0};
    Button container{.children = &first, .x = 130, .y = 189, .see = see_container};
    // The tree shifts by one offset, here (130, 189): second goes from 12 to 142, the grandchild
    // from row 3 to 192.
    redraw(&container);
    EXPECT_EQ(first.x, 130);
    EXPECT_EQ(first.y, 189);
    EXPECT_EQ(second.x, 142);
    EXPECT_EQ(grandchild.y, 192);
}

void see_logs_label(Button* b) {
    test::log_call(b->label);
}

TEST(PanelGeometry, DrawPanelDrawsTheRootsTreeButNotItsSiblings) {
    Button sibling{.label = "SIBLING", .see = see_logs_label};
    Button grandchild{.label = "GRANDCHILD", .see = see_logs_label};
    Button child2{.label = "CHILD2", .see = see_logs_label};
    Button child1{
        .next = &child2, .children = &grandchild, .label = "CHILD1", .see = see_logs_label};
    Button root{.next = &sibling, .children = &child1, .label = "ROOT", .see = see_logs_label};
    handler_log().clear();
    draw_panel(&root);
    // Parents come before their children, and a child's whole subtree before its next sibling.
    EXPECT_EQ(handler_log(), (Log{"ROOT", "CHILD1", "GRANDCHILD", "CHILD2"}));
    EXPECT_EQ(root.next, &sibling);
}

}  // namespace
}  // namespace kx
