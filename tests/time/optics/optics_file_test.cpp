/*
 * Saves a chain of optics moves, loads it back and compares, then feeds the loader damaged bytes.
 * The fixture builds known moves in the program's shared state; optics_save writes that state and
 * optics_load replaces it, so a test copies what it expects before it resets or loads. A refused
 * file must leave the state as it was and log one message. Files go to a scratch directory that
 * the base fixture sets up afresh before a test runs.
 */
#include "time/optics/optics_file.h"

#include <gtest/gtest.h>

#include "base/byte_order.h"
#include "base/file_services.h"
#include "support/test_env.h"
#include "time/optics/optics_fixture.h"
#include "time/optics/optics_path.h"

namespace kx {
namespace {

class OpticsFile : public test::OpticsTest {
  protected:
    static std::string file_name() { return scratch_file(ScratchFile::directory) + "\\MOVE.OPT"; }
    // A chain of two completed moves and a current one, every field different.
    static void make_moves() {
        // Some values are negative as well as distinct, so that a lost sign shows up in a
        // comparison just as two swapped fields would.
        OpticsMove a;
        a.spin_center = {1, 2, 3};
        a.axis = {4, -5, 6};
        a.turn_y = 7;
        a.turn_x = -8;
        a.turn_z = 9;
        a.size_center = {10, 11, 12};
        a.size_x = {13, 14};
        a.size_y = {15, -16};
        a.size_both = {17, 18};
        a.move = {19, 20, -21};
        compute_tilts(a);
        OpticsMove b;
        b.move.z = 500;
        push_completed_move(a);
        push_completed_move(b);
        OpticsMove now;
        now.turn_z = 1024;
        now.size_both = {250, 100};
        set_current_move(now);
    }
    // Returns void because a failing ASSERT_TRUE returns without a value; that leaves this helper,
    // not the test that called it.
    static void write_file(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(file_replace_with(file_name(), bytes.data(), uint32_t(bytes.size())));
    }
};

TEST_F(OpticsFile, WrittenMovesReadBackEqual) {
    make_moves();
    const std::vector<OpticsMove> chain = move_chain();
    const OpticsMove now = current_move();
    ASSERT_TRUE(optics_save(file_name()));
    // Emptying the chain first shows that the later match comes from the file and not from moves
    // still in memory.
    optics_reset_move();
    ASSERT_TRUE(move_chain().empty());
    ASSERT_TRUE(optics_load(file_name()));
    EXPECT_EQ(move_chain(), chain);
    EXPECT_EQ(current_move(), now);
    EXPECT_TRUE(message_log().empty());
}

TEST_F(OpticsFile, LayoutIsLittleEndianFieldByFieldWithAnEmptyLinkSlot) {
    make_moves();
    ASSERT_TRUE(optics_save(file_name()));
    const std::vector<uint8_t> bytes = test::read_dos_file(file_name());
    // Four header bytes, magic and count, then three records of 50 make 154: the completed moves
    // from the oldest on, and the current move last.
    ASSERT_EQ(bytes.size(), 4u + 3 * 50);
    EXPECT_EQ(get16le(&bytes[0]), 0x1A3F);
    EXPECT_EQ(get16le(&bytes[2]), 3);
    const uint8_t* oldest = &bytes[4];
    EXPECT_EQ(get32le(oldest), 0u);
    EXPECT_EQ(int16_t(get16le(oldest + 4)), 1);     // spin centre x
    EXPECT_EQ(int16_t(get16le(oldest + 12)), -5);   // axis y
    EXPECT_EQ(int16_t(get16le(oldest + 18)), -8);   // turn_x
    EXPECT_EQ(int16_t(get16le(oldest + 38)), -16);  // size_y denominator
    EXPECT_EQ(int16_t(get16le(oldest + 48)), -21);  // move z
    const uint8_t* current = &bytes[4 + 2 * 50];
    EXPECT_EQ(get32le(current), 0u);
    EXPECT_EQ(int16_t(get16le(current + 20)), 1024);  // turn_z
    EXPECT_EQ(int16_t(get16le(current + 40)), 250);   // size_both numerator
}

TEST_F(OpticsFile, TheSettingsRecordNeverHoldsALink) {
    settings.set(Field32{field::kOpticsMoveOffset}, 0xDEADBEEF);
    set_current_move(current_move());
    EXPECT_EQ(settings.get(Field32{field::kOpticsMoveOffset}), 0u);
}

TEST_F(OpticsFile, DamagedFilesGiveTheirMessageAndChangeNothing) {
    // A valid file of two records, 4 + 2 * 50 = 104 bytes, from which the cut and patched cases
    // are made; cut(103) lacks just the last byte.
    const std::vector<uint8_t> whole = [] {
        OpticsMove m;
        m.move.x = 33;
        return optics_encode({OpticsMove{}}, m);
    }();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    auto cut = [&](size_t n) { return std::vector<uint8_t>(whole.begin(), whole.begin() + n); };
    // Patches one 16-bit word. The count behaves as signed: 0xFFFF is -1 and is refused as a bad
    // file, while 3 is a possible count that needs 154 bytes and so reads as truncated.
    auto with_word = [&](size_t at, uint16_t v) {
        std::vector<uint8_t> b = whole;
        put16le(&b[at], v);
        return b;
    };
    const Case cases[] = {
        {"empty", {}, "File truncated!"},
        {"half a header", cut(3), "File truncated!"},
        {"header only", cut(4), "File truncated!"},
        {"one record of two", cut(54), "File truncated!"},
        {"last record short", cut(103), "File truncated!"},
        {"wrong magic", with_word(0, 0x1A3E), "Not a good OPTICS file"},
        {"no records", with_word(2, 0), "Not a good OPTICS file"},
        {"negative count", with_word(2, 0xFFFF), "Not a good OPTICS file"},
        {"count past the end", with_word(2, 3), "File truncated!"},
    };
    for (const Case& c : cases) {
        make_moves();
        const std::vector<OpticsMove> chain = move_chain();
        const OpticsMove now = current_move();
        write_file(c.bytes);
        clear_message_log();
        EXPECT_FALSE(optics_load(file_name())) << c.what;
        EXPECT_EQ(move_chain(), chain) << c.what;
        EXPECT_EQ(current_move(), now) << c.what;
        ASSERT_EQ(message_log().size(), 1u) << c.what;
        EXPECT_NE(message_log()[0].find(c.message), std::string::npos)
            << c.what << ": " << message_log()[0];
        // Without this, the next round's make_moves would push two more moves on top of the old
        // ones.
        clear_move_chain();
    }
}

TEST_F(OpticsFile, AZeroDenominatorFromAFileNeverDivides) {
    std::vector<uint8_t> bytes = optics_encode({}, OpticsMove{});
    // Within a record, offsets 34, 38 and 42 hold the denominators of size_x, size_y and
    // size_both; the added 4 skips the file header.
    for (size_t at : {34u, 38u, 42u}) put16le(&bytes[4 + at], 0);
    write_file(bytes);
    ASSERT_TRUE(optics_load(file_name()));
    const OpticsMove m = current_move();
    EXPECT_EQ(m.size_x.den, 1);
    EXPECT_EQ(m.size_y.den, 1);
    EXPECT_EQ(m.size_both.den, 1);
    // 100/1 wide and high about the centre: the top-left corner lands far off the screen.
    EXPECT_EQ(corners_at(0x4000)[0],
              (ScreenPoint{int16_t(160 - 160 * 100 * 100), int16_t(100 - 100 * 100 * 100), true}));
}

TEST_F(OpticsFile, LoadingKeepsThePathAndClearAllDeletesIt) {
    Poly path;
    poly_append(path, 5, 5);
    poly_append(path, 50, 60);
    ASSERT_TRUE(set_optics_path(path));
    // The path must not depend on this Poly any longer: set_optics_path has stored it in the
    // scratch file checked below.
    poly_free(path);
    make_moves();
    ASSERT_TRUE(optics_save(file_name()));
    ASSERT_TRUE(optics_load(file_name()));
    EXPECT_TRUE(file_exists(scratch_file(ScratchFile::optics_path)));
    EXPECT_TRUE(optics_has_path());
    optics_preset(Preset::clear_all);
    EXPECT_FALSE(file_exists(scratch_file(ScratchFile::optics_path)));
    EXPECT_FALSE(optics_has_path());
    EXPECT_TRUE(move_chain().empty());
    EXPECT_EQ(current_move(), OpticsMove{});
}

TEST_F(OpticsFile, AFailedCreateSaysSoAndLeavesNoFile) {
    const std::string name = scratch_file(ScratchFile::directory) + "\\NOSUCH\\MOVE.OPT";
    EXPECT_FALSE(optics_save(name));
    ASSERT_EQ(message_log().size(), 1u);
    EXPECT_FALSE(file_exists(name));
}

}  // namespace
}  // namespace kx
