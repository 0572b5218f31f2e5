// PLY files: what the program writes reads back the same, the header's bytes are where the
// format puts them, a file cut short gives the points it holds, and damaged files are refused
// with their message, leaving the polygon the caller had untouched.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "paint/polygon.h"
#include "paint/ring_points.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::Ring;
using test::ring_points;

// Exercises poly_save and poly_load through files in a fresh program home, comparing bytes, points
// and logged messages. The fixture's two polygons are a source, poly, and a load target, read. Bad
// and short inputs are variations of one good 20-byte file, changed by cut, with_count or
// with_mark and put on disk by write_bytes. The message log is shared state, so the table tests
// empty it before each load and what they find there belongs to that case.
class PlyFiles : public testing::Test {
  protected:
    void SetUp() override {
        test::ensure_arena();
        test::use_fresh_program_home();
        scratch_files_fill(2);
        clear_message_log();
    }
    void TearDown() override {
        // Runs even after a failed ASSERT; poly_free must also accept a polygon that a test has
        // already emptied.
        poly_free(poly);
        poly_free(read);
    }
    static void write_bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        // A failing ASSERT here returns from this helper, not from the test that called it.
        ASSERT_TRUE(file_replace_with(name, bytes.data(), uint32_t(bytes.size())));
    }
    Poly poly, read;
};

TEST_F(PlyFiles, WrittenPolygonReadsBackTheSame) {
    for (auto [x, y, z] : {std::tuple{10, -20, 3}, {32767, -32768, 0}, {-1, 199, -7}})
        poly_append(poly, x, y, z);
    poly.closed = 0;
    ASSERT_TRUE(poly_save("C:\\SHAPE.PLY", poly));
    const std::vector<uint8_t> bytes = test::read_dos_file("C:\\SHAPE.PLY");
    // An 8-byte header, then three 16-bit values for each point: 26 bytes in all.
    ASSERT_EQ(bytes.size(), 8u + 3 * 6);
    // count 3; the pointer slot 0; open; the mark; then x, y, z of the first point.
    const std::vector<uint8_t> head = {3, 0, 0, 0, 0, 0, 0, 0x99, 10, 0, 0xEC, 0xFF, 3, 0};
    // Values are stored low byte first, so y = -20, which is 0xFFEC, appears as EC FF.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 14), head);

    ASSERT_TRUE(poly_load("C:\\SHAPE.PLY", &read));
    EXPECT_EQ(read.count, 3);
    EXPECT_EQ(read.closed, 0);
    EXPECT_EQ(read.mark, kPolyFileMark);
    EXPECT_EQ(ring_points(read), ring_points(poly));
    // ring_points gives x and y alone, so z is checked on the third point itself.
    EXPECT_EQ(read.points->next->next->z, -7);
    EXPECT_TRUE(message_log().empty());
}

TEST_F(PlyFiles, LastPolygonIsKeptInTheScratchFile) {
    poly_append(current_poly(), 5, 6);
    poly_append(current_poly(), 50, 60);
    current_poly().closed = 1;
    ASSERT_TRUE(save_last_poly());
    const Ring drawn = ring_points(current_poly());
    // Freed before loading, so the points compared below must come from the file.
    poly_free(current_poly());
    ASSERT_TRUE(load_last_poly());
    EXPECT_EQ(ring_points(current_poly()), drawn);
    EXPECT_EQ(current_poly().closed, 1);
    poly_free(current_poly());
}

// Two points, (1, 2) and (3, 4), closed; the cases cut it short or change a header field.
const std::vector<uint8_t> kTwoPoints = {2, 0, 0, 0, 0, 0, 1, 0x99, 1, 0,
                                         2, 0, 0, 0, 3, 0, 4, 0,    0, 0};
// n may be at most 20, the size of the whole file; cut(17) leaves the header, one point and 3
// bytes of the second.
std::vector<uint8_t> cut(size_t n) {
    return std::vector<uint8_t>(kTwoPoints.begin(), kTwoPoints.begin() + long(n));
}
// The count is the first two bytes, low byte first: -32768 is 0x8000 and is written as 00 80.
std::vector<uint8_t> with_count(int16_t n) {
    std::vector<uint8_t> b = kTwoPoints;
    b[0] = uint8_t(n);
    b[1] = uint8_t(uint16_t(n) >> 8);
    return b;
}
std::vector<uint8_t> with_mark(uint8_t m) {
    std::vector<uint8_t> b = kTwoPoints;
    b[7] = m;
    return b;
}

struct Damaged {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
};

TEST_F(PlyFiles, DamagedFilesGiveTheirMessageAndChangeNothing) {
    const Damaged cases[] = {
        {"empty file", {}, "File truncated!"},
        {"header cut short", cut(7), "File truncated!"},
        {"count -1", with_count(-1), "File truncated!"},
        {"count -32768", with_count(-32768), "File truncated!"},
        {"mark 0x98", with_mark(0x98), "File mangled:"},
        {"mark 0", with_mark(0), "File mangled:"},
    };
    poly_append(read, 7, 8);
    poly_append(read, 9, 10);
    // The file bytes say closed, so a header copied into the target before it was checked would
    // show up here.
    read.closed = 0;
    const Ring before = ring_points(read);
    // The address is kept too, since equal points alone would not reveal a ring that was freed and
    // rebuilt.
    const PolyPoint* first = read.points;
    for (const Damaged& c : cases) {
        clear_message_log();
        write_bytes("C:\\BAD.PLY", c.bytes);
        EXPECT_FALSE(poly_load("C:\\BAD.PLY", &read)) << c.what;
        // Must stop the test on failure, because the next check indexes the first message.
        ASSERT_EQ(message_log().size(), 1u) << c.what;
        EXPECT_NE(message_log()[0].find(c.message), std::string::npos)
            << c.what << ": " << message_log()[0];
        EXPECT_EQ(ring_points(read), before) << c.what;
        EXPECT_EQ(read.points, first) << c.what;
        EXPECT_EQ(read.closed, 0) << c.what;
    }
}

struct Short {
    const char* what;
    std::vector<uint8_t> bytes;
    Ring points;
};

// A file cut short keeps the whole points it holds, and a count of 0 is an empty polygon; each
// loads without a message.
TEST_F(PlyFiles, ShortFilesLoadThePointsTheyHold) {
    const Short cases[] = {
        {"whole", kTwoPoints, {{1, 2}, {3, 4}}},
        {"header only", cut(8), {}},
        {"second point cut short", cut(17), {{1, 2}}},
        {"count 0", with_count(0), {}},
        {"count beyond the points", with_count(3), {{1, 2}, {3, 4}}},
        {"largest count, two points", with_count(32767), {{1, 2}, {3, 4}}},
        {"count 1 of two points", with_count(1), {{1, 2}}},
    };
    for (const Short& c : cases) {
        clear_message_log();
        // A leftover point in the target shows that a successful load replaces the old ring
        // instead of adding to it.
        poly_append(read, 7, 8);
        write_bytes("C:\\SHORT.PLY", c.bytes);
        EXPECT_TRUE(poly_load("C:\\SHORT.PLY", &read)) << c.what;
        EXPECT_TRUE(message_log().empty()) << c.what;
        EXPECT_EQ(ring_points(read), c.points) << c.what;
        // The count follows the points actually read, not the header: 32767 there with two points
        // present gives 2.
        EXPECT_EQ(read.count, int(c.points.size())) << c.what;
        EXPECT_EQ(read.closed, 1) << c.what;
        poly_free(read);
    }
}

TEST_F(PlyFiles, MissingFileIsNotFound) {
    EXPECT_FALSE(poly_load("C:\\NONE.PLY", &read));
    ASSERT_EQ(message_log().size(), 1u);
    EXPECT_NE(message_log()[0].find("can't find"), std::string::npos);
    EXPECT_EQ(read.count, 0);
}

}  // namespace
}  // namespace kx
