// The writer's JSON text, held against nlohmann-json's: saved games written before kept their
// bytes, and every value reads back as it was.
#include "saves/json/json_writing.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace cellbound::saves {
namespace {

using Reference = nlohmann::ordered_json;

TEST(JsonWritingTest, ScalarsAreWrittenAsNlohmannJsonWritesThem) {
  std::string every_control_character;
  // Built byte by byte because a string made from a literal would stop at the zero byte. It ends
  // up with 32 bytes, 0x00 to 0x1f, each of which JSON requires to be escaped.
  for (char c = 0; c < 0x20; ++c) every_control_character += c;
  const std::string texts[] = {"",
                               "Cell",
                               "say \"hi\"",
                               "back\\slash",
                               every_control_character,
                               "\x7f",
                               "Ünïcødé ✓ 🗝",
                               "line one\nline two"};
  for (const std::string& text : texts) {
    EXPECT_EQ(JsonText(text).text(), Reference(text).dump()) << text;
  }

  // The smallest value has no positive counterpart in 64 bits, so a writer that negates first and
  // then takes the digits would overflow on it.
  const std::int64_t wholes[] = {0,
                                 7,
                                 -1,
                                 9999,
                                 std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max()};
  for (const std::int64_t whole : wholes) {
    EXPECT_EQ(JsonText(whole).text(), Reference(whole).dump()) << whole;
  }

  // A real with a whole value keeps its fraction, 45.0 and not 45, or it would read back as an
  // integer. The list crosses both borders of the exponent form: 0.0001 is written plainly but
  // 1e-5 as 1e-05, and 999999999999999.0 plainly but 1e15 as 1e+15.
  const double reals[] = {0.0,
                          -0.0,
                          1.0,
                          45.0,
                          -3.0,
                          0.1,
                          0.3,
                          1.5,
                          67.50000000000001,
                          99999999999999.0,
                          999999999999999.0,  // the last whole number written without exponent
                          1e15,
                          1e16,
                          123456789012345.6,
                          0.001,
                          0.0001,
                          0.00012345,
                          1e-5,
                          -2.2250738585072014e-308,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::denorm_min()};
  for (const double real : reals) {
    EXPECT_EQ(JsonText(real).text(), Reference(real).dump()) << real;
  }
  EXPECT_EQ(JsonText(nullptr).text(), "null");
  // A bool converts to an integer without complaint, so this fails if it takes the path of the
  // whole numbers and comes out as 1.
  EXPECT_EQ(JsonText(true).text(), "true");
  EXPECT_EQ(JsonText(false).text(), "false");
}

TEST(JsonWritingTest, NumbersThatPlayMakesKeepTheirBytes) {
  // Hit points, experience and weights: tenths and their products, and thirds.
  for (int tenths = -20000; tenths <= 20000; ++tenths) {
    // For tenths = 675 these are 67.5, about 101.25, about 20.25 and 225.0, so short decimals,
    // rounding noise and whole reals all come by.
    for (const double real :
         {tenths / 10.0, tenths / 10.0 * 1.5, tenths / 10.0 * 0.3, tenths / 3.0}) {
      ASSERT_EQ(JsonText(real).text(), Reference(real).dump()) << real;
    }
  }
}

TEST(JsonWritingTest, AnyRealReadsBackTheSameAndIsNeverLongerThanBefore) {
  // nlohmann-json's digits are not always the shortest: those files read back the same.
  std::mt19937_64 bits_source(28);
  // The seed is fixed, so a failing draw comes again on the next run.
  for (int draw = 0; draw < 200000; ++draw) {
    const std::uint64_t bits = bits_source();
    double real = 0;
    std::memcpy(&real, &bits, sizeof real);
    // Bits whose exponent is all ones are an infinity or not a number, which JSON cannot express.
    if (!std::isfinite(real)) continue;
    const std::string text = JsonText(real).text();
    const Reference read = Reference::parse(text);
    // The kind is checked apart from the value: a real written as 3 would still compare equal to
    // 3.0 below.
    ASSERT_TRUE(read.is_number_float()) << text;
    ASSERT_EQ(read.get<double>(), real) << text;
    ASSERT_LE(text.size(), Reference(real).dump().size()) << text;
  }
}

TEST(JsonWritingTest, ListsAndObjectsKeepTheirOrderAndNest) {
  JsonText object = JsonText::object({{"type", "Door"}, {"code", 3}});
  JsonText levers = JsonText::object();
  levers.add("Left", "Up");
  levers.add("Right", "Down");
  object.add("lever_act", levers);
  JsonText list = JsonText::array();
  list.push_back(JsonText::array({1, "x"}));
  list.push_back(JsonText::array());
  list.push_back(JsonText::object());
  object.add("content", list);
  object.add("key", nullptr);

  Reference expected = Reference::object();
  expected["type"] = "Door";
  expected["code"] = 3;
  // A braced list of pairs that each begin with a text becomes an object here, while the lists
  // below need an explicit array().
  expected["lever_act"] = {{"Left", "Up"}, {"Right", "Down"}};
  expected["content"] =
      Reference::array({Reference::array({1, "x"}), Reference::array(), Reference::object()});
  expected["key"] = nullptr;
  EXPECT_EQ(object.text(), expected.dump());
  // The size is the length of the text in bytes, here 102, and not the number of entries, which is
  // 5.
  EXPECT_EQ(object.size(), expected.dump().size());
}

}  // namespace
}  // namespace cellbound::saves
