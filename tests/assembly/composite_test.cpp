// Compositing an FLI file onto the flic: each incoming frame lands on the next frame of the flic
// at the place chosen on the first, the question at the flic's end, the cross-fade's strengths,
// the colour-map choices, and a refusal that leaves the flic as it was.
#include <gtest/gtest.h>

#include <deque>

#include "assembly/assembly.h"
#include "assembly_fixture.h"
#include "base/settings_defaults.h"
#include "color/palette_math.h"
#include "input/input.h"
#include "paint/cel/cel.h"
#include "paint/cel/cel_fields.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "platform/headless/headless.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

using test::Picture;

constexpr char kIncoming[] = "C:\\INCOMING.FLI";
constexpr uint8_t kKey = 0;  // the incoming frames' see-through colour

std::deque<int> choices;  // answers of the next choice menus
std::deque<bool> yes_answers;
std::vector<std::string> asked;

int scripted_choice(const std::string& title, const Lines&) {
    asked.push_back(title);
    if (choices.empty()) return 0;
    const int answer = choices.front();
    choices.pop_front();
    return answer;
}
bool scripted_yes(const Lines& lines) {
    asked.push_back(lines.empty() ? "" : lines[0]);
    if (yes_answers.empty()) return true;
    const bool answer = yes_answers.front();
    yes_answers.pop_front();
    return answer;
}

// A grey ramp in entries 0..63 and other colours above, so a blend fits to a known grey.
ColorMap grey_map() {
    ColorMap map;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            map.rgb[size_t(i * 3 + c)] = uint8_t(i < 64 ? i : (i * 7 + c) % 64);
    return map;
}

Picture plain(uint8_t colour, const ColorMap& map) {
    Picture p;
    std::fill(p.pixels.begin(), p.pixels.end(), colour);
    p.map = map;
    return p;
}

// Incoming frame k: the key colour with a 4 by 4 patch of colour 200 + k at (10 k, 0).
Picture incoming_frame(int k, const ColorMap& map) {
    Picture p = plain(kKey, map);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) p.pixels[size_t(y * 320 + 10 * k + x)] = uint8_t(200 + k);
    return p;
}

void add_patch(Picture* p, int k, int dx, int dy) {
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            p->pixels[size_t((y + dy) * 320 + 10 * k + x + dx)] = uint8_t(200 + k);
}

class Composite : public testing::Test {
  protected:
    void SetUp() override {
        // The headless world a cel is placed in: the pointer's script is queued by each test.
        test::temp_setup();
        headless::configure(headless::Options{});
        headless::reset();
        fill_default_settings(settings);
        settings.set(field::show_coords, 0);
        input_state() = InputState{};
        init_mouse();
        set_drawn_menus({});
        rebuild_overlay();
        choices.clear();
        yes_answers.clear();
        asked.clear();
        install_message_handlers({[](const Lines&) {}, scripted_yes, scripted_choice});
        settings.set(field::key_color, kKey);
        settings.set(field::key_mode, 1);
        settings.set(field::auto_fit, 0);
        settings.set(field::ink, kInkOpaque);
        settings.set(field::dither, 0);
    }

    // The flic of these pictures, showing frame `current`.
    static void flic_at(const std::vector<Picture>& pictures, int current) {
        test::load_flic_of(pictures);
        temp_set_current_frame(current);
        ASSERT_TRUE(temp_goto(render_screen, current));
        copy_screen(render_screen, &undo_screen);
    }
    // The first frame is placed (dx, dy) from where it starts.
    static void place_by(int dx, int dy) {
        auto click = [](int x, int y) {
            headless::queue_move(x, y);
            headless::queue_buttons(kMouseLeft);
            headless::queue_buttons(0);
        };
        click(100, 100);  // ends the box
        click(100 + dx, 100 + dy);
    }
};

struct PastEnd {
    const char* what;
    int answer;  // to "Composite past end?"
    bool finished;
    std::vector<std::vector<int>> patches;  // the incoming frames on each of the three frames
};

class CompositePastEnd : public Composite, public testing::WithParamInterface<PastEnd> {};

TEST_P(CompositePastEnd, FramesFollowFromTheCurrentOneAndTheEndAsks) {
    const ColorMap map = grey_map();
    const std::vector<Picture> ours = {plain(10, map), plain(11, map), plain(12, map)};
    std::vector<Picture> theirs;
    for (int k = 0; k < 5; ++k) theirs.push_back(incoming_frame(k, map));
    test::write_fli(kIncoming, theirs);
    flic_at(ours, 1);
    place_by(3, 20);
    choices = {GetParam().answer};

    EXPECT_EQ(composite_flic(kIncoming, CompositeMode::overlay), GetParam().finished);
    EXPECT_EQ(asked, (std::vector<std::string>{"Composite flic starting this frame?",
                                               "Composite past end?"}));
    std::vector<Picture> expected = ours;
    for (size_t f = 0; f < 3; ++f)
        for (int k : GetParam().patches[f]) add_patch(&expected[f], k, 3, 20);
    EXPECT_EQ(test::stored_pictures(), expected);
    EXPECT_TRUE(unsaved_changes());
}

INSTANTIATE_TEST_SUITE_P(Answers, CompositePastEnd,
                         testing::Values(PastEnd{"chop", 2, false, {{}, {0}, {1}}},
                                         PastEnd{"wrap", 1, true, {{2}, {0, 3}, {1, 4}}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Composite, CrossFadeStrengthsRunFromNoneToWhole) {
    struct Case {
        int frames;
        std::vector<int> strengths;
    };
    for (const Case& c : {Case{11, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                          Case{3, {0, 50, 100}}, Case{4, {0, 34, 67, 100}}, Case{1, {100}}}) {
        for (int i = 0; i < c.frames; ++i)
            EXPECT_EQ(cross_fade_strength(i, c.frames), c.strengths[size_t(i)])
                << i << " of " << c.frames;
    }
}

TEST_F(Composite, CrossFadeOverElevenFramesBlendsGlassInTenPercentSteps) {
    const ColorMap map = grey_map();
    const std::vector<Picture> ours(11, plain(0, map));
    const std::vector<Picture> theirs(11, plain(63, map));  // white over black
    test::write_fli(kIncoming, theirs);
    flic_at(ours, 0);
    place_by(0, 0);
    settings.set(field::ink_strength, 35);

    ASSERT_TRUE(composite_flic(kIncoming, CompositeMode::cross_fade));
    const std::vector<Picture> got = test::stored_pictures();
    ASSERT_EQ(got.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        const Rgb blend = blend_rgb({0, 0, 0}, {63, 63, 63}, i * 10);
        EXPECT_EQ(got[size_t(i)].pixels[32100], blend.r) << i * 10 << " percent";
    }
    EXPECT_EQ(got[0].pixels[0], 0);
    EXPECT_EQ(got[10].pixels[63999], 63);
    EXPECT_EQ(settings.get(field::ink), kInkOpaque) << "the ink is put back";
    EXPECT_EQ(settings.get(field::ink_strength), 35);
    EXPECT_EQ(settings.get(field::key_mode), 1);
}

TEST_F(Composite, UnderlayLandsOnlyOnTheKeyColour) {
    const ColorMap map = grey_map();
    Picture ours = plain(kKey, map);
    for (int x = 0; x < 320; ++x) ours.pixels[size_t(x)] = 30;  // the top line is not the key
    Picture theirs = plain(40, map);
    test::write_fli(kIncoming, {theirs});
    flic_at({ours}, 0);
    place_by(0, 0);
    ASSERT_TRUE(composite_flic(kIncoming, CompositeMode::underlay));
    const Picture got = test::stored_pictures()[0];
    EXPECT_EQ(got.pixels[5], 30);
    EXPECT_EQ(got.pixels[320 * 100], 40);
    EXPECT_FALSE(paste_below());
}

TEST_F(Composite, UsingTheIncomingColoursRecoloursThePictureToThem) {
    const ColorMap ours_map = grey_map();
    ColorMap their_map = grey_map();
    std::reverse(their_map.rgb.begin(), their_map.rgb.begin() + 64 * 3);  // grey g at 63 - g
    Picture ours = plain(50, ours_map);
    Picture theirs = incoming_frame(0, their_map);
    theirs.pixels[size_t(64000 - 1)] = 63 - 5;  // shows grey 5 in the incoming colours
    test::write_fli(kIncoming, {theirs, theirs});
    flic_at({ours, ours}, 0);
    place_by(0, 0);
    choices = {3};  // "Use incoming colors."
    ASSERT_TRUE(composite_flic(kIncoming, CompositeMode::overlay));
    EXPECT_EQ(asked[0], "What about the color maps?");
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "What about the color maps?"), 1)
        << "asked once for all frames";
    const std::vector<Picture> got = test::stored_pictures();
    for (const Picture& p : got) {
        EXPECT_EQ(p.map.rgb, their_map.rgb);
        EXPECT_EQ(p.pixels[320 * 100], 63 - 50) << "grey 50 in the incoming colours";
        EXPECT_EQ(p.pixels[63999], 63 - 5);
    }
}

// The colour of every pixel as RGB, whatever its index.
std::vector<RgbTriple> colours_of(const Picture& p) {
    std::vector<RgbTriple> out;
    for (uint8_t index : p.pixels) out.push_back(rgb_at(p.map, index));
    return out;
}

TEST_F(Composite, CombinedColoursKeepTheLookOfBothPictures) {
    ColorMap ours_map{};
    set_rgb(ours_map, 5, {40, 0, 0});
    set_rgb(ours_map, 6, {0, 40, 0});
    set_rgb(ours_map, 200, {0, 0, 40});  // the incoming patch's index, another colour here
    ColorMap their_map{};
    set_rgb(their_map, 200, {63, 63, 0});
    Picture ours = plain(5, ours_map);
    std::fill(ours.pixels.begin() + 32000, ours.pixels.end(), 6);
    Picture theirs = incoming_frame(0, their_map);  // key colour 0 and a patch of 200
    test::write_fli(kIncoming, {theirs});
    flic_at({ours}, 0);
    place_by(0, 0);
    choices = {1};  // "Combine color maps."
    ASSERT_TRUE(composite_flic(kIncoming, CompositeMode::overlay));
    const Picture got = test::stored_pictures()[0];
    Picture expected = ours;
    add_patch(&expected, 0, 0, 0);
    std::vector<RgbTriple> want = colours_of(expected);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) want[size_t(y * 320 + x)] = {63, 63, 0};
    EXPECT_EQ(colours_of(got), want);
}

TEST_F(Composite, NoToStartingHereLeavesThePictureAndTheFlicAsTheyWere) {
    const ColorMap map = grey_map();
    ColorMap their_map = grey_map();
    their_map.rgb[3 * 50] = 1;
    const std::vector<Picture> ours = {plain(50, map), plain(51, map)};
    test::write_fli(kIncoming, {incoming_frame(0, their_map)});
    flic_at(ours, 0);
    place_by(0, 0);
    choices = {1};  // "Combine color maps.", which recolours the picture before the question
    yes_answers = {false};
    set_unsaved_changes(false);
    EXPECT_FALSE(composite_flic(kIncoming, CompositeMode::overlay));
    EXPECT_TRUE(test::picture_from(render_screen) == ours[0]);
    EXPECT_EQ(test::stored_pictures(), ours);
    EXPECT_FALSE(unsaved_changes());
}

}  // namespace
}  // namespace kx
