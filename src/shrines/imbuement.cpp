/*
 * Offers the blessings of a shrine as one fixed table, searched by item kind. A row holds three
 * grades, weakest first, which need 5, 10 and 15 intelligence for each kind. The figure a player
 * reads and the figure that takes effect are separate fields, so a changed strength must be edited
 * in the menu line, the value and the effect text alike. Units differ between effect keys: a crit
 * chance of 2.5 % is stored as 2.5, a lifesteal of 2.5 % as 0.025. Only the shield row carries a
 * note and restores health.
 */
#include "shrines/imbuement.hpp"

#include <algorithm>

namespace cellbound {

namespace {

// Kind, then per grade: menu line, intelligence, effect key, value, effect text, name suffix.
// The values are in the units of the effect keys: crit chance in percentage points, agility in
// points, the rest as fractions.
// clang-format off
constexpr std::array<KindImbuements, 6> imbuement_table = {{
    {ItemType::Weapon, {{
         {"(1) Minor blessing of precision\t\t+2.5 % crit chance\t5 intelligence",     5,  "incr_crit_chance", 2.5,   "2.5 % increased crit chance (blessed)", " of Minor Precision"},
         {"(2) Greater blessing of precision\t+10 % crit chance\t10 intelligence",     10, "incr_crit_chance", 10,    "10 % increased crit chance (blessed)",  " of Greater Precision"},
         {"(3) Superior blessing of precision\t+20 % crit chance\t15 intelligence",    15, "incr_crit_chance", 20,    "20 % increased crit chance (blessed)",  " of Superior Precision"},
     }}, "", false},
    {ItemType::Armor, {{
         {"(1) Minor blessing of the Desmodus\t+2.5 % lifesteal\t5 intelligence",      5,  "incr_lifesteal",   0.025, "2.5 % lifesteal (blessed)",             " of the Desmodus"},
         {"(2) Greater blessing of the Desmodus\t+7.5 % lifesteal\t10 intelligence",   10, "incr_lifesteal",   0.075, "7.5 % lifesteal (blessed)",             " of the Desmodus"},
         {"(3) Superior blessing of the Desmodus\t+15 % lifesteal\t\t15 intelligence", 15, "incr_lifesteal",   0.15,  "15 % lifesteal (blessed)",              " of the Desmodus"},
     }}, "", false},
    {ItemType::LegArmor, {{
         {"(1) Minor blessing of nimbleness\t+3 agility\t\t5 intelligence",            5,  "incr_agility",     3,     "+3 agility (blessed)",                  " of Minor Nimbleness"},
         {"(2) Greater blessing of nimbleness\t+9 agility\t\t10 intelligence",         10, "incr_agility",     9,     "+9 agility (blessed)",                  " of Greater Nimbleness"},
         {"(3) Superior blessing of nimbleness\t+18 agility\t\t15 intelligence",       15, "incr_agility",     18,    "+18 agility (blessed)",                 " of Superior Nimbleness"},
     }}, "", false},
    {ItemType::Boots, {{
         {"(1) Minor blessing of assertiveness\t+5 % initiative\t\t5 intelligence",    5,  "incr_initiative",  0.05,  "+5 % initiative (blessed)",             " of Minor Assertiveness"},
         {"(2) Greater blessing of assertiveness\t+15 % initiative\t10 intelligence",  10, "incr_initiative",  0.15,  "+15 % initiative (blessed)",            " of Greater Assertiveness"},
         {"(3) Superior blessing of assertiveness\t+30 % initiative\t15 intelligence", 15, "incr_initiative",  0.3,   "+30 % initiative (blessed)",            " of Superior Assertiveness"},
     }}, "", false},
    {ItemType::Helmet, {{
         {"(1) Minor blessing of mindfullness\t+5 % XP gain\t\t5 intelligence",        5,  "incr_xp",          0.05,  "+5 % XP gain (blessed)",                " of Minor Mindfullness"},
         {"(2) Greater blessing of mindfullness\t+15 % XP gain\t\t10 intelligence",    10, "incr_xp",          0.15,  "+15 % XP gain (blessed)",               " of Greater Mindfullness"},
         {"(3) Superior blessing of mindfullness\t+30 % XP gain\t\t15 intelligence",   15, "incr_xp",          0.3,   "+30 % XP gain (blessed)",               " of Superior Mindfullness"},
     }}, "", false},
    {ItemType::Shield, {{
         {"(1) Minor blessing of the hunter\t+5 % max health\t\t5 intelligence",       5,  "incr_hp",          0.05,  "+5 % max health (blessed)",             " of the Hunter"},
         {"(2) Greater blessing of the hunter\t+15 % max health\t10 intelligence",     10, "incr_hp",          0.15,  "+15 % max health (blessed)",            " of the Hunter"},
         {"(3) Superior blessing of the hunter\t+30 % max health\t15 intelligence",    15, "incr_hp",          0.3,   "+30 % max health (blessed)",            " of the Hunter"},
     }}, "(These blessings also fully replenishes your HP.)", true},
}};
// clang-format on

}  // namespace

// Hands out a pointer into the table itself, not a copy. The table has static storage, so the
// pointer stays valid for the whole run and must not be freed. Callers have to test for nullptr
// before reading grades, as a kind without a row, such as a ring, gives that.
const KindImbuements* imbuements_for(ItemType type) {
  // A linear search that stops at the first match. Each kind has a single row, so the order of
  // rows does not matter; a second row for the same kind would never be reached.
  const auto found = std::find_if(imbuement_table.begin(), imbuement_table.end(),
                                  [&](const KindImbuements& kind) { return kind.type == type; });
  // The end check has to come first, since dereferencing the end iterator is undefined. The &*
  // turns the iterator into a plain pointer, which an array iterator need not be.
  return found == imbuement_table.end() ? nullptr : &*found;
}

}  // namespace cellbound
