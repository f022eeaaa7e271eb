/*
 * Defines the game's prose as constant views over string literals, so the text behind a view lives
 * as long as the program and copying a view copies no text. The header has to come first: its
 * extern declarations give these constants external linkage, which a const at namespace scope
 * otherwise lacks, and other files could not link to them. Several texts carry clues or refer to
 * one another, so a changed digit, direction or object in one can break another. Adjacent literals
 * are joined with nothing between them, so a line break exists just where \n is written.
 */
#include "content/texts.hpp"

namespace cellbound::texts {

// ---------------------------------------------------------------------------------------------
// Rooms, in the order of the hero's way out. Each text is read on the first visit and so
// assumes the door through which the hero first comes in.
// ---------------------------------------------------------------------------------------------

const std::string_view cell =
    "You wake with a start. Your body is stiff and aching, and the floor beneath you is cold,\n"
    "hard stone. You are naked. Bruises bloom dark on your arms and ribs, yet you remember no\n"
    "beating, and nothing at all of how you came to be here.\n"
    "\n"
    "The room is dim and windowless, and there is next to nothing in it. Across from you a\n"
    "torch has burnt almost down to its stub. Its trembling light falls on a shut door with an\n"
    "old, rusty lock. Behind you, half in shadow, a second door of stone is set into the wall.\n"
    "\n"
    "Bare walls, two shut doors, silence. This is most likely a prison cell.";

// Assumes that the hero has broken out of the cell, since the door is described as wreckage. Left,
// right and straight ahead are seen with the cell at the hero's back; they keep that viewpoint
// when the text is read again later, whichever door was used last.
const std::string_view hallway =
    "The door gives way with a crash of splintering wood. You hold your breath and listen for\n"
    "shouts, for running feet, for the rattle of keys. Nothing. Only your own heartbeat.\n"
    "\n"
    "You step into a square stone room, perhaps six meters by six. The air is damp and cold,\n"
    "and a single torch burns on the wall. The weight of the rock above presses on you; it\n"
    "feels as if you were buried deep inside a mountain.\n"
    "\n"
    "The room is empty but for a dusty wooden chair beneath the torch. Behind you hangs what\n"
    "is left of your cell door, and a shut door waits on every other side. The doors to your\n"
    "left and right look just like your cell door did; the one straight ahead is sturdier,\n"
    "strengthened with bars of metal.";

// The scratchings and marks lead to two decorations of this room, beetle_poem and ravings. The
// lever clue depends on the player looking at the walls, so the last sentence has to stay if the
// text is shortened.
const std::string_view long_gone =
    "A small hatch is set into the door at eye height. You slide it open and peer through\n"
    "before you dare to enter. Nothing moves in there. It seems safe.\n"
    "\n"
    "As you step inside, a heavy sorrow settles on you, as if the room itself remembered an\n"
    "old suffering. The dust lies thick and undisturbed; it has been settling here for ages.\n"
    "\n"
    "By the southern wall lies a skeleton, the only inmate this cell has ever held. The walls\n"
    "around him are covered in scratchings and marks.";

// The proud legend is the mural in the Armory, whose border text spells the door code as four,
// One, Seven, that is 417. The text therefore supposes a hero who has already been in the Armory
// and worked out the code, although this room is defined before it.
const std::string_view stash =
    "The door swings open on its hinges. Ha! So much for the trickery of the rulers of this\n"
    "place: their proud legend has given their secret away.\n"
    "\n"
    "You slip into a small, dark room that reminds you of the toolshed back home. A stone\n"
    "bench runs along the wall, and rusty hooks hang above it. In a corner stands a big\n"
    "wooden box. Looking closer, you see that it is a chest.";

// Introduces the statue as lifeless, which statue_encounter then overturns when the hero comes
// close. The border of text is the pointer to the mural and so to the Stash code. The left and
// right walls are named as seen from the door by which the hero first enters.
const std::string_view armory =
    "The heavy wooden door groans open onto a larger room, as quiet as a tomb.\n"
    "\n"
    "You freeze. Across the room stands a soldier with a long sword, facing you. Your heart\n"
    "hammers, but the figure does not move. It does not breathe. It is a statue.\n"
    "\n"
    "The room is square, two or three times the size of the hallway. Along the left wall,\n"
    "racks for weapons, shields and armor hang empty above dusty benches. The right wall is\n"
    "covered by a huge mural, framed by a border of text that seems to want its message\n"
    "known. Across the room, guarded by the statue, stands a closed gate.";

// States as fact that the guard is beaten and that the hero opens the gate, so it fits just when
// the Armory's statue has been defeated before this room can be entered.
const std::string_view yard =
    "You have beaten the horrifying guard, but only barely. Your hands still shake as you\n"
    "slide the gate open, and, hungry and tired, you drag yourself through.\n"
    "\n"
    "Beyond lies an even larger space, and it has no ceiling. Above you there is only\n"
    "darkness, endless and deep. No moon. Not a single star. A wooden door waits on either\n"
    "side.";

// The altar on the right is the one that temple_shrine describes close up. Both texts mention its
// light, and this one adds that no candle is burning, so the two have to be changed together.
const std::string_view sanctuary =
    "The door opens quietly and with ease, as if it had been waiting for you. At once a warm,\n"
    "encouraging feeling comes over you: something good will happen here.\n"
    "\n"
    "The room is furnished with care. In front of you stands a big white baptismal font,\n"
    "filled to the brim with clear, fresh well water. To your right an altar sheds a beautiful\n"
    "light, though not a single candle burns on it.";

// The warmth that fades is the feeling from the Sanctuary text, so the hero is taken to come from
// there. The levers in the south are the mechanism described in levers, and their goal, the steel
// door in the north, opens into the room of the corridor text.
const std::string_view mechanum =
    "The warmth leaves you the moment you step inside. Electric lights hum in the ceiling,\n"
    "and their cold, even glare makes you shiver. Electric lights? In a place like this?\n"
    "\n"
    "To the north stands a steel door, joined to a tangle of cogs and wheels. To the south a\n"
    "set of levers is joined to more machinery. They seem to be what opens and closes the\n"
    "steel door.";

// Begins with the steel door sliding open, so it presumes that the levers in the Mechanum have
// been set to lever_targets. This is not the steel door of the Riddle room, which opens by a code.
const std::string_view corridor =
    "Somewhere a motor whirs into life. The heavy steel door slides aside, slowly, until it\n"
    "stands wide open.\n"
    "\n"
    "Beyond it runs a corridor, mostly empty. Only two things catch your eye: a small bottle\n"
    "by the eastern wall, and another door straight ahead.";

// Describes both knights as alive and watching, which suits the first visit. Neither is named
// here; the names come with wilhelm_encounter and elfride_encounter, and the great height is taken
// up again in the latter.
const std::string_view nursery =
    "An ominous feeling creeps over you as the door opens.\n"
    "\n"
    "Two armored knights stand inside, as alike as brother and sister, and monstrously large.\n"
    "More than ten feet tall? Their faces are chalky white and utterly without expression,\n"
    "and their icy blue eyes fix on you and do not let go.";

// Presumes that the knight is dead. The framed thing on the western wall is alphabet_poster, the
// key to the coded number in the notebook. The click is the auto-locking system that page 3 of the
// notebook boasts of, and page 4 holds the code that opens the door again.
const std::string_view wilhelms_quarters =
    "A private room, most likely that of the knight you have just slain. There is a bed, a\n"
    "cupboard and a table strewn with books and pencils, all of them so enormous that you feel\n"
    "like a child who has wandered into the grown-ups' bedroom.\n"
    "\n"
    "Something hangs framed on the western wall, a drawing perhaps, but from here you cannot\n"
    "make it out.\n"
    "\n"
    "Click.\n"
    "\n"
    "The sound comes from behind you, loud in the silence. Did the door just lock itself?";

// The bench, the pillow and the burnt-out candles form the shrine that elfrides_shrine describes
// close up. The calm named first is what that text lets grow stronger, so the two read as one
// scene.
const std::string_view elfrides_quarters =
    "A strangely familiar calm settles over you, as if a powerful, benevolent being were\n"
    "watching over you.\n"
    "\n"
    "The room is tidy and richly furnished. Against the northern wall stands a low bench, and\n"
    "before it lies a beautifully decorated pillow, with burnt-out candles all around. To the\n"
    "east stands a big locker, to the south a cupboard and a giant bed.";

// The number of horrors matches the three unnamed encounter texts; adding or removing a creature
// means changing both. The remark about the long chains tells the player that being shackled does
// not keep these creatures out of reach.
const std::string_view hunger =
    "From behind the door come moans, like those of starving animals in a cage. Everything\n"
    "in you says to turn back. You open the door anyway.\n"
    "\n"
    "Three hunched horrors turn toward you. They were people once, but something has twisted\n"
    "them into ape-like shapes. They have been beaten and tortured, and they are shackled to\n"
    "the wall by steel chains. Long chains. Unfortunately long.\n"
    "\n"
    "Sadness and horror wash over you in equal measure.";

// Carries the reading instructions for pyramid: the stars in the corners are its asterisks, to be
// taken as the sign between two numbers, and the boxes go from left to right and from the top
// down. Without these hints the drawing shows numbers and a question mark but no rule for
// combining them.
const std::string_view riddle =
    "You throw the door open and brace yourself for the worst.\n"
    "\n"
    "What you find is the last thing you expected: a clean, sterile room of smoothly cut\n"
    "stone tiles, like a mausoleum without graves. There is nothing here but a steel door to\n"
    "the north and an engraving on the eastern wall: a pyramid of boxes, with tiny stars cut\n"
    "into their corners, where a scribe would set the sign between two numbers. Whoever made\n"
    "it meant it to be read like a page, from left to right and from the top down.";

// The test is the pyramid in the Riddle room, so the text presumes that its steel door has been
// opened with the code. The champion is alive and blocks the door to his own quarters, which ties
// the next room to the outcome of this fight.
const std::string_view the_stance =
    "The steel door slides aside. The test, it seems, is passed.\n"
    "\n"
    "Beyond the heavy metal door lies a room of the same slick stone, lit by torches. Its\n"
    "floor is a sea of blood, warm, thick and dark, lapping at your feet.\n"
    "\n"
    "By the northern wall, blocking a dark wooden door, stands a huge chair. Its giant\n"
    "occupant slowly lifts his head, then stands without a sound: an ancient champion in\n"
    "awe-striking metal armor, an enormous sword in his hand, blood dripping from its blade.\n"
    "\n"
    "Whatever happens now, this will be the end of something.";

// Presumes that the champion has been defeated, since the hero arrives wounded from that fight.
// The aperture in the western wall is where the window text belongs.
const std::string_view siegfrieds_quarters =
    "You have survived the champion, though not without deep wounds. Bleeding, you push open\n"
    "the dark wooden door, hoping for freedom.\n"
    "\n"
    "It is not freedom. It is yet another private room, the champion's own: an oversized bed,\n"
    "a box by the northern wall, and on the western wall a small window aperture.";

// The stone door is the one that the cell text leaves half in shadow behind the hero, and no other
// room text mentions a door of stone. The way out thus begins and ends in the same room. As this
// is also the ending, its last line has to work as the final words of the game.
const std::string_view wheel =
    "You turn the golden key in the rusty old lock. Deep inside it the mechanism clicks, and\n"
    "the stone door swings open.\n"
    "\n"
    "Cold air touches your face. You step over the threshold.\n"
    "\n"
    "And then you take the next step.";

// ---------------------------------------------------------------------------------------------
// Encounters
// ---------------------------------------------------------------------------------------------

const std::string_view statue_encounter =
    "This close, the features of the statue are unsettlingly lifelike. Beneath the armored\n"
    "helmet is the face of a man long dead, its skin dried and shrunken like a mummy's.\n"
    "Suddenly the figure raises sword and shield and drops into a battle stance. Its eyes are\n"
    "as dead as before. Your blood turns to ice.";

// Narrates the approach instead of quoting the knight, because the text itself says that he can no
// longer speak.
const std::string_view wilhelm_encounter =
    "The giant makes a wheezing sound, as if trying to speak, a skill he lost long ago.\n"
    "One look at his face makes it plain that he is not about to offer you tea and biscuits.";

// Builds on the nursery text, where both knights already seem to be more than ten feet tall; "even
// taller than she seemed" needs that first impression.
const std::string_view elfride_encounter =
    "This close, she is even taller than she seemed, towering high above you. Her piercing,\n"
    "cold eyes search your soul for every last weakness.";

// These are the champion's own words, without quotation marks or narration.
const std::string_view siegfried_encounter =
    "There's no shame in turning back... Surviving... For a while...";

// This text and the next two are bare sounds, one for each of the three chained horrors in the
// hunger text. They contain no narration, so what the creatures look like is told there and not
// repeated here.
const std::string_view unnamed1_encounter = "Ghhhhrrrrrrrraaaaaa...";
const std::string_view unnamed2_encounter = "Ughhh... hhhmmgrrrr...";
const std::string_view unnamed3_encounter = "Uuuuhhhh... Arghhhhhh...";

// ---------------------------------------------------------------------------------------------
// Decorations
// ---------------------------------------------------------------------------------------------

// The border text names the digits of the Stash door's code as number words, in order. It holds
// no other number word.
const std::string_view mural =
    "The painting shows a great battle, and there is no doubt which side has the upper hand.\n"
    "You read the border text.\n"
    "\n"
    "'In the year four of the Eternal Count the Lords of the Mountain rode forth in triumph\n"
    "and broke the dark kingdoms of the plains. Between dusk and dawn, in fire and iron, the\n"
    "thrones of Vael and Morrowmark fell, and their false kings knelt in the ashes.\n"
    "One banner flew over the land from that day on. Seven high generals had led the host,\n"
    "and foremost among them stood Siegfried the Unbroken, Ysmera the Wise and Gerhold of\n"
    "the Iron Gate. So ended the age of darkness, and so began the good world.'";

// Continues the altar of the sanctuary text, where its light is first seen. It holds no code or
// direction, unlike the mural and the poem.
const std::string_view temple_shrine =
    "Goblets and plates of precious metal crowd the stone table, and the whole altar bathes in\n"
    "a dim but warm light. The sanctity of this place is striking.";

// Fourteen lines, the last six shrinking to a word or two. The four movements of the beetle,
// in order, are the targets of levers One to Four; no other direction word appears.
const std::string_view beetle_poem =
    "Little beetle, black and small,\n"
    "how did you come to this gray cell?\n"
    "First you climb up the weeping wall\n"
    "and rest where the old shadows dwell.\n"
    "Then you wander right across the stone,\n"
    "over my leg, all skin and bone,\n"
    "you turn left where the dust lies deep,\n"
    "past me, who can no longer sleep.\n"
    "Then down,\n"
    "a crack,\n"
    "so thin,\n"
    "and out,\n"
    "gone,\n"
    "free.";

// Shares its room with beetle_poem. None of the words up, right, left or down occurs in it, so it
// cannot be mistaken for a second set of lever positions; keep it that way when editing.
const std::string_view ravings =
    "LET ME OUT! LET ME OUT! LET ME OUT! I WANT OUT! I WANT OUT!\n"
    "BLOOD! BLOOD ON THE WALLS! BLOOD ON MY HANDS! BLOOD EVERYWHERE!\n"
    "DEATH! DEATH IS COMING! DEATH IS HERE! I AM DEATH! DEATH! DEATH!\n"
    "I WANT OUT I WANT OUT I WANT OUT I WANT OUT I WANT OUT I WANT OUT\n"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH!!!\n"
    "PLEASE BE NICE. PLEASE. PLEASE BE NICE TO ME.";

const std::string_view alphabet_poster =
    "Just a handwritten sheet of the entire alphabet.\n"
    "\n"
    "'A B C D E F G H I J K L M\n"
    "N O P Q R S T U V W X Y Z'";

// Five boxes as a cross. The asterisks hidden in the corners are multiplication signs: the
// center number times every number around it gives the code of the steel door.
const std::string_view pyramid =
    "\n"
    "                 ___________\n"
    "                |*         *|\n"
    "                |           |\n"
    "                |    14     |\n"
    "                |           |\n"
    "     ___________|._________.|___________\n"
    "    |*         *|*         *|*         *|\n"
    "    |           |           |           |\n"
    "    |    0,3    |     7     |    2,1    |\n"
    "    |           |           |           |\n"
    "    |._________.|._________.|._________.|\n"
    "                |*         *|\n"
    "                |           |\n"
    "                |     ?     |\n"
    "                |           |\n"
    "                |._________.|";

// Mentions the triumph over the champion, so it too belongs after that fight. Its closing question
// sends the player back to the stone door of the cell, which the wheel text finally opens; without
// it nothing in these late texts points there.
const std::string_view window =
    "Through a hole in the thick stone wall you look out, and for the first time you see the\n"
    "land beyond these walls. You are high in some enormous building. Below you a vast desert of\n"
    "reddish sand and stone stretches away under a dark sky, all the way to distant mountains\n"
    "so tiny that they could be grains of sand themselves. Somehow you know that the view\n"
    "would be the same in every direction. The triumph over the champion drains out of you\n"
    "and leaves nothing but desolation. What is the point of going on, if this is all there\n"
    "is? And yet, out there in the darkness, something tiny and undefined is moving. You\n"
    "cannot tell what it is, but it gives you a sliver of strength. And come to think of\n"
    "it... wasn't there one more door somewhere?";

// Picks up the calm, the pillow and the candles of elfrides_quarters and assumes that the player
// has read that text first. The candles have to stay burnt out in both.
const std::string_view elfrides_shrine =
    "The calm grows stronger as you come near, as if a serene force were flowing from some\n"
    "invisible source. The patterns embroidered on the pillow seem to carry a deep meaning,\n"
    "but it slips away each time you try to grasp it. The thick candles on the bench burnt\n"
    "out long ago and lie beneath a layer of white dust. You would like to stay here, perhaps\n"
    "forever, but you know that it cannot be.";

// ---------------------------------------------------------------------------------------------
// The lever mechanism
// ---------------------------------------------------------------------------------------------

const std::string_view levers =
    "A set of four levers on the wall is connected to an intricate mechanism whose purpose\n"
    "you cannot make out. The levers are badly oiled, but with some effort they can be moved.\n";

// Index 0 belongs to lever One and index 3 to lever Four. In beetle_poem "climb up", "wander
// right", "turn left" and "Then down" give Up, Right, Left, Down, so a change of order here needs
// the same change in the poem. The capital letters matter too, since comparing string views is
// case-sensitive.
const std::array<std::string_view, 4> lever_targets = {"Up", "Right", "Left", "Down"};

// ---------------------------------------------------------------------------------------------
// Wilhelm's notebook
// ---------------------------------------------------------------------------------------------

// Page 4 holds the code of the door out of Wilhelm's room, 583: its digits as English words,
// every letter replaced by its place in the alphabet, all run together.
const std::array<std::string_view, 5> notebook_pages = {
    "\nSoldag 7.8.344. \n"
    "Elfride is driving me mad. Her voice, her endless orders, that smug little smile of\n"
    "hers. If she keeps this up, I swear I will kill her in her sleep.",

    "\nRotdag 24.8.344. \n"
    "Ever since I started wearing the magical cap that Ysmera gave me, my mind has been\n"
    "clearer than it has been in years, and the good ideas keep coming. But I still cannot\n"
    "work out Siegfried's pyramid. It bothers me endlessly.",

    "\nLavdag 4.9.344. \n"
    "The auto-locking system works well. Any thief who sneaks in here will be caught like a\n"
    "rat in a cage.",

    "\nLavdag 4.9.344. \n"
    "In case I forget the code: 692255978202081855.",

    "\nSchwarzdag 5.11.344. \n"
    "Siegfried wants to borrow my sword for guard duty tomorrow. As if I did not have worries\n"
    "of my own: my precious amulet is gone. I am sure that one of those hellish freaks\n"
    "Siegfried keeps has snatched it.",
};

}  // namespace cellbound::texts
