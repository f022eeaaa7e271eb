// The worst saved games of the largest size a file may have: each must load or be refused in
// well under 100 ms, whatever it holds. Each case reports the file's size, whether it loaded,
// and the peak resident memory while it was read (peak_rss_kb, against rss_before_kb before).
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bench_support.hpp"
#include "content/world_content.hpp"
#include "saves/save_limits.hpp"
#include "saves/save_record.hpp"
#include "support/save_json.hpp"
#include "support/scripted_console.hpp"
#include "world/game.hpp"

// Every allocation of this program counted, for the heap's peak while a file is read.
std::atomic<std::size_t> heap_in_use{0};
std::atomic<std::size_t> heap_peak{0};

void* operator new(std::size_t size) {
  void* memory = std::malloc(size > 0 ? size : 1);
  if (!memory) throw std::bad_alloc();
  const std::size_t now = heap_in_use += malloc_usable_size(memory);
  for (std::size_t peak = heap_peak.load();
       now > peak && !heap_peak.compare_exchange_weak(peak, now);) {
  }
  return memory;
}
// The memory comes from malloc above, which GCC cannot see from here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
  if (!memory) return;
  heap_in_use -= malloc_usable_size(memory);
  std::free(memory);
}
#pragma GCC diagnostic pop
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

namespace cellbound {
namespace {

using Json = nlohmann::ordered_json;

// The most heap memory in use at once, above what was in use when it started.
class HeapPeak {
 public:
  HeapPeak() : start_(heap_in_use.load()) { heap_peak = start_; }
  std::size_t peak_bytes() const { return heap_peak.load() - start_; }

 private:
  std::size_t start_;
};

std::string new_game_file() {
  testing::ScriptedConsole console;
  testing::ScriptedRandom random;
  Game game(console, random, build_world());
  std::ostringstream out;
  write_save(game, out);
  return out.str();
}

// Pieces repeated until the file is as large as a saved game may be.
std::string filled(std::string_view head, std::string_view piece, std::string_view tail,
                   std::string_view between = ",") {
  std::string file(head);
  const std::size_t room = max_save_bytes - tail.size();
  for (bool first = true; file.size() + piece.size() + between.size() <= room; first = false) {
    if (!first) file += between;
    file += piece;
  }
  return file + std::string(tail);
}

// One object of 200,000 keys.
std::string many_keys_at_the_top() {
  std::string file = "{";
  for (int key = 0; file.size() < max_save_bytes - 32; ++key) {
    file += (key ? ",\"k" : "\"k") + std::to_string(key) + "\":0";
  }
  return file + "}";
}

// The same object hidden under an unknown key inside a good saved game.
std::string many_keys_inside_a_good_file() {
  const std::string good = new_game_file();
  std::string file = good.substr(0, good.rfind('}')) + ",\"hidden\":{";
  for (int key = 0; file.size() < max_save_bytes - 32; ++key) {
    file += (key ? ",\"k" : "\"k") + std::to_string(key) + "\":0";
  }
  return file + "}}";
}

// As many objects as fit, each with every field any type has: all keys known, all built, then
// refused by the reader.
std::string objects_of_every_field() {
  Json object = Json::object();
  for (const char* field : {"id",           "type",           "name",
                            "code",         "events",         "shrines",
                            "text",         "kind",           "description",
                            "room_a",       "room_b",         "part_room_a",
                            "part_room_b",  "locked",         "key",
                            "breakable",    "door_hp",        "codelocked",
                            "keycode",      "lever_act",      "key_req",
                            "content",      "lever_pos",      "race",
                            "strength",     "agility",        "intelligence",
                            "profession",   "experience",     "call",
                            "weight",       "encounter_text", "exp_before_fight",
                            "hitpoints",    "status",         "inventory",
                            "level",        "durability",     "damage",
                            "hold",         "weapon_range",   "block_value",
                            "block_chance", "armor_value",    "effect",
                            "effect_text",  "effect_value",   "container",
                            "fighters",     "room",           "serialnumber",
                            "fighter_one",  "fighter_two",    "winner",
                            "looser",       "turns"}) {
    object[field] = 0;
  }
  return filled("{\"format\":\"cellbound-save\",\"version\":1,\"objects\":[", object.dump(), "]}");
}

// Lists as long as a list may be, a million numbers in all.
std::string long_lists() {
  std::string list = "[0";
  for (std::size_t entry = 1; entry < max_list_entries; ++entry) list += ",0";
  list += "]";
  return filled(R"({"format":"cellbound-save","version":1,"objects":[{"effect":[)", list, "]}]}");
}

// As many lists and objects as a file may hold: lists of short lists, and texts in
// hexadecimal, nested as deep as a saved game nests them.
std::string many_small_lists() {
  std::string pairs = "[0]";
  for (std::size_t entry = 1; entry < max_list_entries; ++entry) pairs += ",[0]";
  return filled(R"({"format":"cellbound-save","version":1,"objects":[{"effect":[)", pairs, "]}]}",
                "]},{\"effect\":[");
}
// Lists nested as deep as a file may nest them, side by side, up to the most lists a file may
// hold.
std::string deep_lists() {
  const int depth = max_save_nesting - 4;
  const std::string deep = std::string(depth, '[') + "0" + std::string(depth, ']');
  std::string within;
  for (int i = 0; i < 1000; ++i) within += (i ? "," : "") + deep;
  return filled(R"({"record":{"fights_dict":[)", "[" + within + "]", "]}}");
}

// Just below the most values, lists and objects a file may hold: objects with lists of lists,
// every value built before the reader refuses them.
std::string at_the_caps() {
  std::string object = R"({"effect":[)";
  for (int pair = 0; pair < 24; ++pair) object += pair ? ",[0,0,0,0]" : "[0,0,0,0]";
  object += "]}";
  std::string file = R"({"format":"cellbound-save","version":1,"objects":[)";
  const std::size_t objects = max_save_containers / 26 - 10;
  for (std::size_t n = 0; n < objects; ++n) file += (n ? "," : "") + object;
  return file + "]}";
}

// The largest world that still loads: a new game with as many more keys as may all be put
// down at one side, and murals up to the most objects, all with long descriptions, as large as
// leaves room for the game to be saved again as it plays on.
std::string largest_world_that_loads() {
  return testing::with_decorations(testing::with_spare_keys(new_game_file(), 900, 480), 3080, 373);
}

void read_file(benchmark::State& state, const std::string& file) {
  bool loaded = false;
  const long before = resident_kb();
  reset_peak_resident();
  HeapPeak heap;
  for (auto _ : state) {
    std::istringstream in(file);
    auto result = read_save(in);
    loaded = std::holds_alternative<LoadedGame>(result);
    benchmark::DoNotOptimize(result);
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
  state.counters["loaded"] = loaded ? 1 : 0;
  state.counters["rss_before_kb"] = static_cast<double>(before);
  state.counters["peak_rss_kb"] = static_cast<double>(peak_resident_kb());
  state.counters["peak_heap_kb"] = static_cast<double>(heap.peak_bytes() / 1024);
}

void BM_ParseManyKeysAtTheTop(benchmark::State& state) { read_file(state, many_keys_at_the_top()); }
void BM_ParseManyKeysInsideAGoodFile(benchmark::State& state) {
  read_file(state, many_keys_inside_a_good_file());
}
void BM_ParseObjectsOfEveryField(benchmark::State& state) {
  read_file(state, objects_of_every_field());
}
void BM_ParseLongLists(benchmark::State& state) { read_file(state, long_lists()); }
void BM_ParseManySmallLists(benchmark::State& state) { read_file(state, many_small_lists()); }
void BM_ParseDeepLists(benchmark::State& state) { read_file(state, deep_lists()); }
void BM_ParseAtTheCaps(benchmark::State& state) { read_file(state, at_the_caps()); }
void BM_LoadTheLargestWorld(benchmark::State& state) {
  const std::string file = largest_world_that_loads();
  read_file(state, file);
  if (state.counters["loaded"] != 1) state.SkipWithError("the largest world did not load");
}

BENCHMARK(BM_ParseManyKeysAtTheTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseManyKeysInsideAGoodFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseObjectsOfEveryField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLongLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseManySmallLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDeepLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAtTheCaps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTheLargestWorld)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cellbound
