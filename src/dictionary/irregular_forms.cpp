/*
 * Answers two questions about an English word by scanning fixed tables: which base forms it is
 * listed under, and whether its ending only looks like an inflection. Both scans compare the whole
 * word byte for byte, and the tables are in lower case, so a caller has to lower-case first:
 * "went" gives "go" but "Went" gives nothing. The two functions share no state and do not consult
 * each other, so they can be called in either order. A word may stand in both tables, as "shed"
 * does, and each answer then comes from its own table alone.
 */
#include "dictionary/irregular_forms.h"

#include <algorithm>
#include <array>

namespace velnor {
namespace {

// One row of the table, pairing an inflected form with a single base. A form that needs several
// bases takes several rows, and their order in the table becomes the order of the result. Rows of
// different forms may stand in any order, because the scan relies on no sorting.
struct Irregular {
  // Compared with the whole word, never as a prefix or an ending: a row for "took" does nothing
  // for "mistook", which therefore has a row of its own.
  std::string_view form;
  // May equal the form, as in "cut" or "hit", where the past is spelt like the verb. Such a row
  // yields no base, since it would only repeat the word asked for.
  std::string_view base;
};

// Pasts and past participles of the irregular verbs, irregular plurals, and
// the forms of "be" and "have".  A form with two bases ("left": leave, left
// is also an adjective) lists the verb first; lookup tries the word itself
// before any of them.
constexpr Irregular kIrregular[] = {
    {"am", "be"}, {"are", "be"}, {"is", "be"}, {"was", "be"}, {"were", "be"}, {"been", "be"},
    {"being", "be"}, {"has", "have"}, {"had", "have"}, {"having", "have"}, {"does", "do"},
    {"did", "do"}, {"done", "do"}, {"doing", "do"},
    {"arose", "arise"}, {"arisen", "arise"}, {"awoke", "awake"}, {"awoken", "awake"},
    {"bore", "bear"}, {"borne", "bear"}, {"born", "bear"}, {"beat", "beat"}, {"beaten", "beat"},
    {"became", "become"}, {"began", "begin"}, {"begun", "begin"}, {"bent", "bend"},
    {"bet", "bet"}, {"bade", "bid"}, {"bidden", "bid"}, {"bound", "bind"}, {"bit", "bite"},
    {"bitten", "bite"}, {"bled", "bleed"}, {"blew", "blow"}, {"blown", "blow"},
    {"broke", "break"}, {"broken", "break"}, {"bred", "breed"}, {"brought", "bring"},
    {"built", "build"}, {"burnt", "burn"}, {"burst", "burst"}, {"bought", "buy"},
    {"cast", "cast"}, {"caught", "catch"}, {"chose", "choose"}, {"chosen", "choose"},
    {"clung", "cling"}, {"came", "come"}, {"cost", "cost"}, {"crept", "creep"}, {"cut", "cut"},
    {"dealt", "deal"}, {"dug", "dig"}, {"dove", "dive"}, {"drew", "draw"}, {"drawn", "draw"},
    {"dreamt", "dream"}, {"drank", "drink"}, {"drunk", "drink"}, {"drove", "drive"},
    {"driven", "drive"}, {"dwelt", "dwell"}, {"ate", "eat"}, {"eaten", "eat"}, {"fell", "fall"},
    {"fallen", "fall"}, {"fed", "feed"}, {"felt", "feel"}, {"fought", "fight"},
    {"found", "find"}, {"fled", "flee"}, {"flung", "fling"}, {"flew", "fly"}, {"flown", "fly"},
    {"forbade", "forbid"}, {"forbidden", "forbid"}, {"forgot", "forget"},
    {"forgotten", "forget"}, {"forgave", "forgive"}, {"forgiven", "forgive"},
    {"foresaw", "foresee"}, {"foreseen", "foresee"}, {"froze", "freeze"}, {"frozen", "freeze"},
    {"got", "get"}, {"gotten", "get"}, {"gave", "give"}, {"given", "give"}, {"went", "go"},
    {"gone", "go"}, {"goes", "go"}, {"ground", "grind"}, {"grew", "grow"}, {"grown", "grow"},
    {"hung", "hang"}, {"heard", "hear"}, {"hid", "hide"}, {"hidden", "hide"}, {"hit", "hit"},
    {"held", "hold"}, {"hurt", "hurt"}, {"kept", "keep"}, {"knelt", "kneel"}, {"knew", "know"},
    {"known", "know"}, {"laid", "lay"}, {"led", "lead"}, {"leapt", "leap"}, {"learnt", "learn"},
    {"left", "leave"}, {"lent", "lend"}, {"lay", "lie"}, {"lain", "lie"}, {"lying", "lie"},
    {"lit", "light"}, {"lost", "lose"}, {"made", "make"}, {"meant", "mean"}, {"met", "meet"},
    {"mistook", "mistake"}, {"mistaken", "mistake"}, {"misunderstood", "misunderstand"},
    {"overcame", "overcome"}, {"overtook", "overtake"}, {"overtaken", "overtake"},
    {"paid", "pay"}, {"proven", "prove"}, {"quit", "quit"}, {"rode", "ride"},
    {"ridden", "ride"}, {"rang", "ring"}, {"rung", "ring"}, {"rose", "rise"}, {"risen", "rise"},
    {"ran", "run"}, {"said", "say"}, {"saw", "see"}, {"seen", "see"}, {"sought", "seek"},
    {"sold", "sell"}, {"sent", "send"}, {"shook", "shake"}, {"shaken", "shake"},
    {"shed", "shed"}, {"shone", "shine"}, {"shot", "shoot"}, {"shown", "show"},
    {"shrank", "shrink"}, {"shrunk", "shrink"}, {"shut", "shut"}, {"sang", "sing"},
    {"sung", "sing"}, {"sank", "sink"}, {"sunk", "sink"}, {"sat", "sit"}, {"slept", "sleep"},
    {"slid", "slide"}, {"slung", "sling"}, {"smelt", "smell"}, {"spoke", "speak"},
    {"spoken", "speak"}, {"sped", "speed"}, {"spent", "spend"}, {"spilt", "spill"},
    {"spun", "spin"}, {"spat", "spit"}, {"split", "split"}, {"spread", "spread"},
    {"sprang", "spring"}, {"sprung", "spring"}, {"stood", "stand"}, {"stole", "steal"},
    {"stolen", "steal"}, {"stuck", "stick"}, {"stung", "sting"}, {"stank", "stink"},
    {"strode", "stride"}, {"struck", "strike"}, {"strove", "strive"}, {"striven", "strive"},
    {"swore", "swear"}, {"sworn", "swear"}, {"swept", "sweep"}, {"swam", "swim"},
    {"swum", "swim"}, {"swung", "swing"}, {"took", "take"}, {"taken", "take"},
    {"taught", "teach"}, {"tore", "tear"}, {"torn", "tear"}, {"told", "tell"},
    {"thought", "think"}, {"threw", "throw"}, {"thrown", "throw"}, {"thrust", "thrust"},
    {"trod", "tread"}, {"trodden", "tread"}, {"underwent", "undergo"},
    {"undergone", "undergo"}, {"understood", "understand"}, {"undertook", "undertake"},
    {"undertaken", "undertake"}, {"upset", "upset"}, {"woke", "wake"}, {"woken", "wake"},
    {"wore", "wear"}, {"worn", "wear"}, {"wove", "weave"}, {"woven", "weave"}, {"wept", "weep"},
    {"won", "win"}, {"wound", "wind"}, {"withdrew", "withdraw"}, {"withdrawn", "withdraw"},
    {"wrung", "wring"}, {"wrote", "write"}, {"written", "write"}, {"dying", "die"},
    {"tying", "tie"}, {"vying", "vie"},
    // Plurals.
    {"men", "man"}, {"women", "woman"}, {"children", "child"}, {"people", "person"},
    {"feet", "foot"}, {"teeth", "tooth"}, {"geese", "goose"}, {"mice", "mouse"},
    {"lice", "louse"}, {"oxen", "ox"}, {"dice", "die"}, {"knives", "knife"}, {"wives", "wife"},
    {"lives", "life"}, {"leaves", "leaf"}, {"halves", "half"}, {"selves", "self"},
    {"shelves", "shelf"}, {"thieves", "thief"}, {"wolves", "wolf"}, {"loaves", "loaf"},
    {"calves", "calf"}, {"elves", "elf"}, {"scarves", "scarf"}, {"hooves", "hoof"},
    {"criteria", "criterion"}, {"phenomena", "phenomenon"}, {"analyses", "analysis"},
    {"crises", "crisis"}, {"theses", "thesis"}, {"hypotheses", "hypothesis"},
    {"bases", "basis"}, {"diagnoses", "diagnosis"}, {"data", "datum"}, {"media", "medium"},
    {"bacteria", "bacterium"}, {"curricula", "curriculum"}, {"fungi", "fungus"},
    {"cacti", "cactus"}, {"nuclei", "nucleus"}, {"stimuli", "stimulus"}, {"radii", "radius"},
    {"indices", "index"}, {"appendices", "appendix"}, {"matrices", "matrix"},
    {"vertices", "vertex"}, {"formulae", "formula"}, {"alumni", "alumnus"},
    // Comparison that spelling cannot undo.
    {"better", "good"}, {"best", "good"}, {"worse", "bad"}, {"worst", "bad"},
};

// Ends in -s, -ed or -ing but is not an inflection.
constexpr std::string_view kNotInflected[] = {
    "always", "bias", "bonus", "bus", "canvas", "chaos", "circus", "during", "evening",
    "gas", "glass", "his", "hundred", "indeed", "its", "lens", "less", "minus", "morning",
    "news", "nothing", "ours", "perhaps", "plus", "series", "species", "status", "sometimes",
    "something", "anything", "everything", "ceiling", "thing", "this", "thus", "towards",
    "upstairs", "downstairs", "yes", "yours", "wicked", "naked", "sacred", "rugged",
    "ragged", "kindred", "beloved", "bed", "red", "shed", "sled", "seed", "need", "speed",
    "feed", "weed", "breed", "greed", "deed", "bleed", "creed", "wing", "king", "ring",
    "sing", "bring", "spring", "string", "swing", "sting", "sling", "wring", "cling",
    "fling", "darling", "pudding", "wedding", "ping", "herring",
    "shilling", "sibling", "awning", "lightning", "stocking",
};

}  // namespace

// Walks the whole table without stopping at the first match, so each row for the word adds its
// base in table order. Only one step is taken: "laid" gives "lay", and the row that leads from
// "lay" to "lie" is not followed. An empty or unlisted word gives an empty vector. The views
// returned point at string literals in the table, not into `word`, so they stay valid after the
// caller's string is gone.
std::vector<std::string_view> IrregularBaseForms(std::string_view word) {
  std::vector<std::string_view> bases;
  for (const Irregular& entry : kIrregular)
    if (entry.form == word && entry.base != word) bases.push_back(entry.base);
  return bases;
}

// Looks the word up in the exception list and does not examine its ending, so false means only
// that the word is unlisted: "table" gives false just as "played" does. Derived words need entries
// of their own, since "thing" is listed but "things" is not and gives false, which leaves its -s
// open to being cut.
bool LooksInflectedButIsNot(std::string_view word) {
  // A linear search, so new words can go anywhere in the list and a repeated one would do no harm.
  // The end iterator means that nothing matched.
  return std::find(std::begin(kNotInflected), std::end(kNotInflected), word) !=
         std::end(kNotInflected);
}

}  // namespace velnor
