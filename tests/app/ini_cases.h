// INI texts and what the toolkit's reader (QSettings, Qt 6 on Linux) makes
// of them: the plain reader must make the same.  settings_test.cpp checks
// each against QSettings itself, settings_rules_test.cpp against the plain
// reader, on every system.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velnor::testing {

// One INI text and the reading that both readers have to agree on.
struct IniCase {
  const char* what;
  std::string text;
  // False when the text as a whole must be refused, as with a line that has no '='; values is then
  // left empty.
  bool well_formed;
  // Keys are "section/key", but those of [General] stand without a prefix. std::nullopt marks a
  // value that is a list because of an unquoted comma; a, counts as one too. A value with a NUL
  // inside needs an explicit length, as "A\0end" with 5, or it would stop at the NUL.
  std::map<std::string, std::optional<std::string>> values;  // when well formed
};

// What QSettings wrote for a few values hard to quote (the values are
// WrittenByTheToolkit's below).
inline const std::string kWrittenByTheToolkit =
    "[General]\n"
    "top=t\n"
    "\n"
    "[Dictionary]\n"
    "Folder=\"/a b/\xc3\xa7,d\"\n"
    "\n"
    "[%General]\n"
    "x=g\n"
    "\n"
    "[HotKeys]\n"
    "LookUp1=Ctrl+F11\n"
    "LookUp2=\n"
    "\n"
    "[Other]\n"
    "At=@@home\n"
    "Ctl=a\\x1\\x31\\x62\x7f" "c\xc3\xa9\n"
    "Lead=\" lead\"\n"
    "List=a b, \"c,d\"\n"
    "Nl=two\\nlines\\r\n"
    "Quote=say \\\"hi\\\" \\\\ now\n"
    "Semi=\"x;y=z\"\n"
    "Sl%5Cash=k\n"
    "Sp%20ace=k\n"
    "Tab=t\\tab\n"
    "Trail=\"trail \"\n";

// Copies kWrittenByTheToolkit while it is initialised, so that constant must stay defined above.
// In the rows, [%General] is a section really named General, and a backslash in a key acts as the
// slash: B\k is B/k. A \x escape takes all hex digits that follow and keeps the low 16 bits, so
// \x10041 gives 0x41, "A"; two surrogates join into one character. A backslash at a line's end
// continues the value on the next line. Literals such as "\x01" "1b" are split because C++ would
// read on into the digits.
inline const std::vector<IniCase> kIniCases = {
    {"written by the toolkit",
     kWrittenByTheToolkit,
     true,
     {{"Dictionary/Folder", "/a b/\xc3\xa7,d"},
      {"General/x", "g"},
      {"HotKeys/LookUp1", "Ctrl+F11"},
      {"HotKeys/LookUp2", ""},
      {"Other/At", "@home"},
      {"Other/Ctl", std::string("a\x01" "1b\x7f" "c\xc3\xa9")},
      {"Other/Lead", " lead"},
      {"Other/List", std::nullopt},
      {"Other/Nl", "two\nlines\r"},
      {"Other/Quote", "say \"hi\" \\ now"},
      {"Other/Semi", "x;y=z"},
      {"Other/Sl\\ash", "k"},
      {"Other/Sp ace", "k"},
      {"Other/Tab", "t\tab"},
      {"Other/Trail", "trail "},
      {"top", "t"}}},
    {"comments, CR LF and spaces",
     "; a comment\r\n[HotKeys]\r\n  LookUp1 = Ctrl+F11 ; after\r\n\tLookUp2=\"  spaced  \"\r\n",
     true,
     {{"HotKeys/LookUp1", "Ctrl+F11"}, {"HotKeys/LookUp2", "  spaced  "}}},
    {"a value over two lines",
     "[A]\nk=one \\\n  two\nq=\"a\nb\" \n",
     true,
     {{"A/k", "one   two"}, {"A/q", "a\nb"}}},
    {"a section twice; [General]'s keys first",
     "[B]\nk=1\n[General]\nB\\k=0\ntop=1\n[B]\nk=2\n",
     true,
     {{"B/k", "2"}, {"top", "1"}}},
    {"escapes",
     "[A]\nhex=\\x41\\x3b9\noct=\\101\\0end\nodd=\\q\\\"\nlone=ab  \\\nx=ab  \\x\n"
     "uni=\\xd83d\\xde00\nhigh=\\x10041\n",
     true,
     {{"A/hex", "A\xce\xb9"},
      {"A/high", "A"},
      {"A/lone", "ab  x=ab  "},
      {"A/oct", std::string("A\0end", 5)},
      {"A/odd", "\""},
      {"A/uni", "\xf0\x9f\x98\x80"}}},
    {"escaped names",
     "[%41%U00e9]\nk=w\n[A]\nk%3d=v\n",
     true,
     {{"A\xc3\xa9/k", "w"}, {"A/k=", "v"}}},
    {"typed values and lists",
     "[A]\ns=@String(x)\nb=@ByteArray(y)\ni=@Invalid()\nat=@home\nl=a,\ne=\n",
     true,
     {{"A/at", "@home"},
      {"A/b", "y"},
      {"A/e", ""},
      {"A/i", ""},
      {"A/l", std::nullopt},
      {"A/s", "x"}}},
    {"a comment line alone", "[A]\nk=v\n;only a comment\n", true, {{"A/k", "v"}}},
    {"a line without '='", "[A]\nno equals here\n", false, {}},
    {"a section without ']'", "[A\nk=v\n", false, {}},
};

}  // namespace velnor::testing
