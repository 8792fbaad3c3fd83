/*
 * Checks the message and label tables and the functions that pick, prepare and fill their texts.
 * Parameterized suites run over every entry of AllMessages(), so each message is checked for
 * reachability by id and key, its paragraph and placeholder conventions, and the language rule.
 * The helpers scan raw texts for %1..%9, build arguments that hold no '%', and split a text at the
 * "\r\r" break so German and English closing paragraphs can be compared as pairs. The remaining
 * tests pin sample texts verbatim, the selectors that choose a message or label from a count, and
 * the one-pass placeholder filling.
 */
#include "app/messages.h"

#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kombora {

// Failures name the message rather than dumping its bytes.
void PrintTo(const MessageEntry& message, std::ostream* os) {
    *os << message.key;
}

namespace {

using namespace std::string_literals;

// Two carriage returns separate the main paragraph from the closing one; a later test ties this
// value to the program's kParagraphBreak, so the two cannot drift apart.
constexpr std::string_view kBreak = "\r\r";

// The closing phrases after the paragraph break, German beside English.
struct Closing {
    std::string_view german;
    std::string_view english;
};
// The allowed second paragraphs, compared against the raw table text before filling, which is why
// the last entry still holds "%2". A German-only message is matched on the German column alone, so
// an entry with empty English can only serve German-only messages.
constexpr Closing kClosings[] = {
    {"Ich breche erst einmal ab.", "I will abort first of all."},
    {"Ich breche ab.", "I`m stopping here."},
    {"Ich muss abbrechen.", "I have to abort."},
    {"Andernfalls breche ich ab.", "Otherwise I will abort."},
    // Second paragraphs of the questions and of the declined installation.
    {"Wenn nicht, kann ich deren Funktion nicht einordnen und muss abbrechen.",
     "If not, I can not classify their function and must abort."},
    {"Soll fortgefahren werden?", "Should I continue?"},
    {"Zuvor muss das Programm geschlossen und die Datei \"Kombora.exe\" im Verzeichnis %2 "
     "gelöscht werden.",
     ""},
};

// Collects the digit after each '%' that is followed by 1..9; the bound i + 1 < size keeps a
// trailing '%' from reading past the end. "%2 vor %1" gives {1, 2}, "100% und %0" gives {}, and
// "%12" counts only as 1.
std::set<int> PlaceholdersUsed(std::string_view text) {
    std::set<int> used;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            used.insert(text[i + 1] - '0');
    }
    return used;
}

// Builds "<arg1>".."<argN>". None of them contains '%', so any '%' left after filling comes from
// the text itself.
std::vector<std::string> Args(int count) {
    std::vector<std::string> args;
    for (int i = 1; i <= count; ++i) args.push_back("<arg" + std::to_string(i) + ">");
    return args;
}

// The part after the paragraph break, or nullopt without one.
std::optional<std::string_view> SecondParagraph(std::string_view text) {
    const auto at = text.find(kBreak);
    if (at == std::string_view::npos) return std::nullopt;
    // Skips both carriage returns; only the first break counts, and a later check forbids a second
    // one.
    return text.substr(at + kBreak.size());
}

// Each entry of the message table becomes one test instance, so a new message is checked without
// touching this file.
class EveryMessage : public ::testing::TestWithParam<MessageEntry> {};

TEST_P(EveryMessage, HasItsTextsAndAConsistentEntry) {
    const MessageEntry& m = GetParam();
    // The lookup must return the table element itself, so each id's numeric value must equal its
    // position in AllMessages().
    EXPECT_EQ(&LookupMessage(m.id), &AllMessages()[static_cast<std::size_t>(m.id)]);
    EXPECT_EQ(FindMessage(m.key), &LookupMessage(m.id));
    EXPECT_FALSE(m.german.empty());
    // An empty English text is allowed exactly for the German-only messages, and every one of
    // those must be flagged.
    EXPECT_EQ(m.english.empty(), m.germanOnly) << "English text exactly when not German-only";
    if (m.germanOnly) {
        // A German-only message shows its German text in both languages, so its two kinds must not
        // differ.
        EXPECT_EQ(m.kind, m.englishKind);
    }
    // Help context 1040 belongs to every key starting with "selection.info_" and to no other
    // message.
    EXPECT_EQ(m.helpContext, m.key.starts_with("selection.info_") ? 1040 : 0);

    const bool question = m.buttons != MessageButtons::Ok;
    // Any button set other than Ok is a question: without a dialog it must fall back to No for
    // YesNo and to Cancel otherwise, never to Yes, so an unattended run changes nothing.
    if (question) {
        EXPECT_EQ(m.kind, MessageKind::Confirmation);
        EXPECT_NE(m.noDialogAnswer, MessageAnswer::Yes) << "without a dialog nothing may change";
        EXPECT_EQ(m.noDialogAnswer,
                  m.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel);
    } else {
        EXPECT_EQ(m.noDialogAnswer, MessageAnswer::Ok);
    }
    // The function must agree with the field, so callers may use either.
    EXPECT_EQ(NoDialogAnswer(m.id), m.noDialogAnswer);
}

TEST_P(EveryMessage, KeepsTheParagraphConvention) {
    const MessageEntry& m = GetParam();
    for (std::string_view text : {m.german, m.english}) {
        if (text.empty()) continue;
        EXPECT_EQ(text.find('\n'), std::string_view::npos) << "line breaks are carriage returns";
        // A triple carriage return would be a break plus a stray line break; excluding it also
        // means the search from first + 1 below can only find a second, separate break.
        EXPECT_EQ(text.find("\r\r\r"), std::string_view::npos);
        EXPECT_FALSE(text.starts_with("\r"));
        const auto first = text.find(kBreak);
        if (first == std::string_view::npos) continue;
        EXPECT_EQ(text.find(kBreak, first + 1), std::string_view::npos) << "one break at most";
        // A break at position 0 would leave an empty first paragraph.
        EXPECT_GT(first, 0u);
    }
    // German and English close alike: both with the same closing phrase, or both without.
    const auto german = SecondParagraph(m.german);
    // For German-only messages just the German closing is checked, against any known phrase.
    if (m.germanOnly) {
        if (german) {
            bool known = false;
            for (const Closing& c : kClosings) known = known || *german == c.german;
            EXPECT_TRUE(known) << m.key;
        }
        return;
    }
    const auto english = SecondParagraph(m.english);
    // Either both languages have a closing paragraph or neither does, and when they do, both must
    // come from the same kClosings row.
    ASSERT_EQ(german.has_value(), english.has_value()) << m.key;
    if (!german) return;
    bool paired = false;
    for (const Closing& c : kClosings)
        paired = paired || (*german == c.german && *english == c.english);
    EXPECT_TRUE(paired) << m.key << ": \"" << *german << "\" / \"" << *english << "\"";
}

TEST_P(EveryMessage, FillsEveryPlaceholder) {
    const MessageEntry& m = GetParam();
    // The count is the highest placeholder number of either text, so a gap such as %1 and %3
    // without %2 fails the comparison with 1..count.
    const int count = std::max(PlaceholderCount(m.german), PlaceholderCount(m.english));
    // Placeholders are numbered 1..count without gaps in the German text; the English text uses
    // the same ones (the English download message names no web address).
    std::set<int> expected;
    for (int i = 1; i <= count; ++i) expected.insert(i);
    EXPECT_EQ(PlaceholdersUsed(m.german), expected) << m.key;
    if (!m.germanOnly) {
        const auto english = PlaceholdersUsed(m.english);
        // Its English text drops the address argument, so it uses no placeholder at all.
        if (m.id == MessageId::UpdateDownloadFailed) {
            EXPECT_TRUE(english.empty());
        } else {
            EXPECT_EQ(english, expected) << m.key;
        }
    }
    for (int language : {0, 1}) {
        // Exactly count arguments are given; afterwards no '%' may remain, which also means no
        // message text can hold a literal percent sign.
        const auto text = MessageText(m.id, language, Args(count));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(PlaceholderCount(*text), 0) << m.key << " language " << language;
        for (std::size_t i = 0; i < text->size(); ++i) {
            if ((*text)[i] == '%') ADD_FAILURE() << m.key << ": stray % in " << *text;
        }
    }
}

TEST_P(EveryMessage, FollowsTheLanguageRule) {
    const MessageEntry& m = GetParam();
    // Besides the table languages 0 and 1 the list covers negatives, small out-of-range values and
    // both 32-bit extremes.
    for (int32_t language : {0, 1, -1, 2, 7, INT32_MIN, INT32_MAX}) {
        const bool tableLanguage = language == 0 || language == 1;
        const auto prepared = PrepareMessage(m.id, language, Args(9));
        // For a message with English text every query refuses an unknown language: no prepared
        // message, text, style or kind, and it is not shown.
        if (!m.germanOnly && !tableLanguage) {
            EXPECT_FALSE(prepared.has_value()) << m.key << " language " << language;
            EXPECT_FALSE(MessageText(m.id, language).has_value());
            EXPECT_FALSE(MessageDialogStyle(m.id, language).has_value());
            EXPECT_FALSE(MessageKindFor(m.id, language).has_value());
            EXPECT_FALSE(MessageShown(m.id, language));
            continue;
        }
        ASSERT_TRUE(prepared.has_value()) << m.key << " language " << language;
        // German-only messages fall back to German in every language, including 2 or INT32_MIN.
        const bool german = m.germanOnly || language == 0;
        // Nine arguments are more than any text uses; the fill tests show that extra arguments are
        // ignored.
        EXPECT_EQ(prepared->text, FillMessagePlaceholders(german ? m.german : m.english, Args(9)));
        // German text is prepared plain and English text styled, and the kind follows the language
        // the same way.
        EXPECT_EQ(prepared->style, german ? MessageStyle::Plain : MessageStyle::Styled);
        EXPECT_EQ(prepared->kind, german ? m.kind : m.englishKind);
        EXPECT_EQ(prepared->buttons, m.buttons);
        EXPECT_EQ(prepared->helpContext, m.helpContext);
        EXPECT_EQ(prepared->key, m.key);
        EXPECT_EQ(prepared->id, m.id);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryMessage, ::testing::ValuesIn(AllMessages()),
                         [](const ::testing::TestParamInfo<MessageEntry>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // dots of the key are replaced: "startup.help_file_missing" becomes
                             // "startup_help_file_missing".
                             std::string name(info.param.key);
                             for (char& c : name) {
                                 if (c == '.') c = '_';
                             }
                             return name;
                         });

TEST(MessageTable, SeparatesParagraphsWithTheProgramsBreak) {
    EXPECT_EQ(kBreak, std::string_view(kParagraphBreak));
}

TEST(MessageTable, KeysAreUniqueAndGroupedBySubsystem) {
    // The part of a key before its first dot must be one of these subsystems.
    const std::set<std::string_view> groups = {
        "startup",  "general",     "selection", "board",  "forming", "test",  "draw",
        "own_rows", "own_systems", "print",     "update", "tools",   "design"};
    std::set<std::string_view> keys;
    for (const MessageEntry& m : AllMessages()) {
        EXPECT_TRUE(keys.insert(m.key).second) << "duplicate key " << m.key;
        const auto dot = m.key.find('.');
        ASSERT_NE(dot, std::string_view::npos) << m.key;
        EXPECT_TRUE(groups.contains(m.key.substr(0, dot))) << m.key;
        // Keys use only lower-case ASCII letters, underscores and dots.
        EXPECT_EQ(m.key.find_first_not_of("abcdefghijklmnopqrstuvwxyz_."), std::string_view::npos)
            << m.key;
    }
    // Lookup by key is exact: an unknown key and the empty key both give nullptr.
    EXPECT_EQ(FindMessage("no.such_message"), nullptr);
    EXPECT_EQ(FindMessage(""), nullptr);
}

TEST(MessageTable, GermanOnlyAreExactlyTheSixExceptions) {
    // Adding or removing a German-only message means updating this set.
    std::set<std::string_view> germanOnly;
    for (const MessageEntry& m : AllMessages()) {
        if (m.germanOnly) germanOnly.insert(m.key);
    }
    EXPECT_EQ(germanOnly,
              (std::set<std::string_view>{"startup.help_file_missing", "startup.html_help_missing",
                                          "tools.n_over_k_n_missing", "tools.n_over_k_k_too_large",
                                          "update.start_failed", "update.install_declined"}));
}

struct ExactText {
    MessageId id;
    int32_t language;
    std::vector<std::string> args;
    std::string expected;
};

void PrintTo(const ExactText& c, std::ostream* os) {
    *os << LookupMessage(c.id).key << " language " << c.language;
}

class ExactMessageText : public ::testing::TestWithParam<ExactText> {};

TEST_P(ExactMessageText, ReadsAsWritten) {
    const ExactText& c = GetParam();
    // The optional result compares equal only when present and identical, so a refused lookup
    // fails here too.
    EXPECT_EQ(MessageText(c.id, c.language, c.args), c.expected);
}

// Language 1 for the help-file message yields German because that message is German-only; the
// check-failed text ends in a single carriage return, which the paragraph rule allows; the English
// download text takes an argument and ignores it.
INSTANTIATE_TEST_SUITE_P(
    Samples, ExactMessageText,
    ::testing::Values(
        ExactText{MessageId::StartupHelpFileMissing,
                  1,
                  {"/opt/kombora/help"},
                  "Hilfe-Datei /opt/kombora/help nicht gefunden."},
        ExactText{MessageId::SelectionNoSystemListed,
                  0,
                  {},
                  "Es ist noch kein System gelistet. Bitte prüfen Sie gegebenenfalls Ihre "
                  "Filtereinstellungen.\r\rIch breche erst einmal ab."},
        ExactText{MessageId::SelectionNoSystemListed,
                  1,
                  {},
                  "There is no system listed yet. Please check your filter settings if "
                  "necessary.\r\rI will abort first of all."},
        ExactText{MessageId::BoardBankNumbersComplete,
                  0,
                  {"2"},
                  "Sie haben bereits 2 Bankzahlen gewählt."},
        ExactText{
            MessageId::BoardNumbersComplete, 1, {"12"}, "You have already selected 12 numbers."},
        ExactText{MessageId::FormingChooseNumbersBanks,
                  0,
                  {"11", "2"},
                  "Bitte wählen Sie 11 Tippahlen und 2 Bankzahlen.\r\rIch breche erst einmal ab."},
        ExactText{MessageId::FormingChooseNumbersOneBank,
                  1,
                  {"7"},
                  "Please choose 7 tip numbers and one bank number.\r\rI will abort first of all."},
        ExactText{MessageId::TestRowsFileNotFound,
                  1,
                  {"ESY3.csv"},
                  "The betting series file ESY3.csv, required for the game system, as not "
                  "found.\r\rI have to abort."},
        ExactText{MessageId::TestOwnRowsUnfit,
                  1,
                  {},
                  "A system test doesn`t make sense with these lines of numbers.\r\rI`m stopping "
                  "here."},
        ExactText{MessageId::OwnRowsOutOfRange,
                  0,
                  {"50", "1", "49"},
                  "Die 50 in der 1. Reihe liegt außerhalb des Gültigkeitsbereichs von 1 bis "
                  "49.\r\rIch breche erst einmal ab."},
        ExactText{MessageId::OwnRowsCountInLine,
                  1,
                  {"3", "3"},
                  "In Line 3 I cannot make out 3 numbers.\r\rI will abort first of all."},
        ExactText{MessageId::OwnRowsOverwriteQuestion,
                  0,
                  {},
                  "Das Textfeld ist nicht leer. Wenn es überschrieben werden soll, antworten Sie "
                  "mit \"Ja\".\r\rAndernfalls breche ich ab."},
        ExactText{MessageId::OwnRowsBracketQuestion,
                  1,
                  {},
                  "Am I correct in assuming that the individual rows are separated by "
                  "brackets?\r\rIf not, I can not classify their function and must abort."},
        ExactText{
            MessageId::UpdateCheckFailed, 1, {}, "Unfortunately the update did not work out.\r"},
        ExactText{MessageId::UpdateDownloadFailed,
                  0,
                  {"www.kombora.example"},
                  "Der Download ist gescheitert. Versuchen Sie es bitte später noch einmal oder "
                  "laden Sie das Update von \"www.kombora.example\" herunter."},
        ExactText{MessageId::UpdateDownloadFailed,
                  1,
                  {"www.kombora.example"},
                  "The download failed. Please try again later."},
        ExactText{MessageId::UpdateInstallDeclined,
                  1,
                  {"/home/u/.kombora/", "/opt/kombora/"},
                  "Installation wurde auf Ihren Wunsch abgebrochen. Sie  könnnen das Update "
                  "manuell durch Doppelklick auf die Datei \"Update.exe\" im Verzeichnis "
                  "/home/u/.kombora/ starten.\r\rZuvor muss das Programm geschlossen und die "
                  "Datei \"Kombora.exe\" im Verzeichnis /opt/kombora/ gelöscht werden."},
        ExactText{MessageId::ToolsNOverKNMissing,
                  1,
                  {},
                  "Sie müssen für \"n\" eine Zahl größer Null eingeben.\r\rIch breche erst einmal "
                  "ab."},
        ExactText{MessageId::SelectionInfoGuarantee,
                  1,
                  {},
                  "The scale for the profit guarantee has been limited by the size of the betting "
                  "series."}));

struct KindCase {
    MessageId id;
    MessageKind german;
    MessageKind english;
};

class KindPerLanguage : public ::testing::TestWithParam<KindCase> {};

// The same statement is a notice on one button and, in English, a confirmation on another.
TEST_P(KindPerLanguage, FollowsTheCaller) {
    const KindCase& c = GetParam();
    // Language 0 selects the German kind and 1 the English kind; the cases below include messages
    // whose English kind is a confirmation while the German one is a notice.
    EXPECT_EQ(MessageKindFor(c.id, 0), c.german);
    EXPECT_EQ(MessageKindFor(c.id, 1), c.english);
}

INSTANTIATE_TEST_SUITE_P(
    NoSystemChosen, KindPerLanguage,
    ::testing::Values(
        KindCase{MessageId::BoardNoSystem, MessageKind::Information, MessageKind::Information},
        KindCase{MessageId::BoardRandomNoSystem, MessageKind::Information,
                 MessageKind::Confirmation},
        KindCase{MessageId::FormingNoSystem, MessageKind::Information, MessageKind::Information},
        KindCase{MessageId::FormingNoSystemLinesPage, MessageKind::Information,
                 MessageKind::Confirmation},
        KindCase{MessageId::TestNoSystemToTheTest, MessageKind::Information,
                 MessageKind::Confirmation},
        KindCase{MessageId::TestNoSystem, MessageKind::Information, MessageKind::Information},
        KindCase{MessageId::BoardBankNumbersComplete, MessageKind::Error, MessageKind::Error},
        KindCase{MessageId::OwnRowsNothingToSave, MessageKind::Error, MessageKind::Error}));

TEST(MessageTable, QuestionsAnswerWithoutADialog) {
    // YesNo questions answer No and YesNoCancel questions answer Cancel when no dialog can be
    // shown.
    EXPECT_EQ(LookupMessage(MessageId::UpdateInstallQuestion).buttons, MessageButtons::YesNo);
    EXPECT_EQ(NoDialogAnswer(MessageId::UpdateInstallQuestion), MessageAnswer::No);
    for (MessageId id : {MessageId::OwnRowsBracketQuestion, MessageId::OwnRowsOverwriteQuestion,
                         MessageId::OwnRowsClipboardOverwriteQuestion}) {
        EXPECT_EQ(LookupMessage(id).buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(NoDialogAnswer(id), MessageAnswer::Cancel);
    }
}

TEST(ChooseNumbersMessage, FitsTheBankNumbers) {
    // Negative bank counts choose the rows-longer-than-tip message; 0, 1 and two or more choose
    // the plain, one-bank and many-banks texts.
    const std::vector<std::pair<int32_t, MessageId>> cases = {
        {-2, MessageId::FormingRowsLongerThanTip}, {-1, MessageId::FormingRowsLongerThanTip},
        {0, MessageId::FormingChooseNumbers},      {1, MessageId::FormingChooseNumbersOneBank},
        {2, MessageId::FormingChooseNumbersBanks}, {4, MessageId::FormingChooseNumbersBanks}};
    for (const auto& [banks, id] : cases) EXPECT_EQ(ChooseNumbersMessage(banks), id) << banks;
    // The German text names the count of bank numbers, never a negative one.
    EXPECT_EQ(MessageText(ChooseNumbersMessage(2), 0, {"11", "2"}),
              "Bitte wählen Sie 11 Tippahlen und 2 Bankzahlen.\r\rIch breche erst einmal ab.");
}

// ---- labels

TEST(LabelTable, EveryLabelHasBothTextsAndAUniqueKey) {
    std::set<std::string_view> keys;
    // LookupLabel must return the table element itself and FindLabel the same element by key.
    for (const LabelSpec& l : AllLabels()) {
        EXPECT_EQ(&LookupLabel(l.id), &l);
        EXPECT_EQ(FindLabel(l.key), &l);
        EXPECT_TRUE(keys.insert(l.key).second) << l.key;
        EXPECT_FALSE(l.german.empty()) << l.key;
        EXPECT_FALSE(l.english.empty()) << l.key;
        // Both languages of a label must use the same placeholder numbers.
        EXPECT_EQ(PlaceholdersUsed(l.german), PlaceholdersUsed(l.english)) << l.key;
        // Unlike German-only messages, labels have no fallback: any language other than 0 or 1
        // gives no text.
        for (int32_t language : {-1, 2, 100}) {
            EXPECT_FALSE(LabelText(l.id, language, Args(9)).has_value()) << l.key;
        }
        // Nine arguments fill every placeholder of the German text.
        EXPECT_EQ(PlaceholderCount(*LabelText(l.id, 0, Args(9))), 0);
    }
    // A key absent from the label table gives nullptr.
    EXPECT_EQ(FindLabel("selection.found"), nullptr);
}

struct LabelCase {
    LabelId id;
    std::vector<std::string> args;
    std::string german;
    std::string english;
};

class ExactLabelText : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ExactLabelText, ReadsAsWritten) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(LabelText(c.id, 0, c.args), c.german);
    EXPECT_EQ(LabelText(c.id, 1, c.args), c.english);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ExactLabelText,
    ::testing::Values(
        LabelCase{LabelId::StartupSystemsInside,
                  {"2,621"},
                  "   2,621 Systeme inside   ",
                  "   2,621 systems inside   "},
        LabelCase{LabelId::SelectionFoundNone, {}, "Keine Systeme gefunden", "No systems found"},
        LabelCase{LabelId::SelectionFoundMany, {"17"}, "17 Systeme gefunden", "17 systems found"},
        LabelCase{LabelId::FormingRowsCaption, {"24"}, "24 Tippreihen", "24 series of bets"},
        LabelCase{LabelId::TestButtonStart, {}, "Test starten", "Start the test"},
        LabelCase{LabelId::TestButtonStop, {}, "Test stoppen", "Stop test"},
        LabelCase{LabelId::OwnRowsFromClipboard,
                  {},
                  "...aus Zwischenablage eingefügt...",
                  "...inserted from clipboard..."},
        LabelCase{LabelId::OwnSystemsIncompleteMany,
                  {"3"},
                  "3 Systeme unvollständig.",
                  "3 systems incomplete."}));

TEST(FoundCountLabel, PicksNoneOneOrMany) {
    // The count is 64-bit; 0 picks none, 1 picks one, and any larger count picks many.
    const std::vector<std::pair<int64_t, LabelId>> cases = {{0, LabelId::SelectionFoundNone},
                                                            {1, LabelId::SelectionFoundOne},
                                                            {2, LabelId::SelectionFoundMany},
                                                            {658, LabelId::SelectionFoundMany}};
    for (const auto& [n, id] : cases) EXPECT_EQ(FoundCountLabel(n), id) << n;
}

TEST(OwnSystemsStateLabel, FollowsMissingAndCount) {
    struct Case {
        int32_t missing;
        int32_t count;
        std::string english;
    };
    // The missing count and the total choose the label: 1 missing of 2 gives the "one of the two"
    // text, while 2 missing of 2 already gives the many pattern, compared here unfilled as "%1
    // systems incomplete.".
    const std::vector<Case> cases = {
        {0, 1, "The system is complete."},         {0, 2, "Both systems seem complete."},
        {0, 3, "All systems seem to be complete"}, {0, 9, "All systems seem to be complete"},
        {1, 1, "The system is incomplete."},       {1, 2, "One of the two systems is incomplete.."},
        {1, 5, "One system is incomplete."},       {2, 2, "%1 systems incomplete."},
        {4, 9, "%1 systems incomplete."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookupLabel(OwnSystemsStateLabel(c.missing, c.count)).english, c.english)
            << c.missing << "/" << c.count;
    }
    // Filling without arguments leaves a text that has no placeholder unchanged.
    EXPECT_EQ(LabelText(OwnSystemsStateLabel(1, 2), 0),
              "Eines der beiden Systeme ist unvollständig.");
}

// ---- placeholders

struct FillCase {
    std::string pattern;
    std::vector<std::string> args;
    std::string expected;
};

class FillPlaceholdersCase : public ::testing::TestWithParam<FillCase> {};

// Filling is a single pass: inserted text is never scanned again, so the argument "%2.csv" stays
// as it is; a missing argument becomes empty, extra arguments are ignored, and "%0" or a lone '%'
// is left alone.
TEST_P(FillPlaceholdersCase, ReplacesInOnePass) {
    EXPECT_EQ(FillMessagePlaceholders(GetParam().pattern, GetParam().args), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillPlaceholdersCase,
    ::testing::Values(
        FillCase{"%1 über %2", {"49", "6"}, "49 über 6"},
        FillCase{"%2 vor %1", {"a", "b"}, "b vor a"}, FillCase{"%1 und %1", {"x"}, "x und x"},
        // an argument that looks like a placeholder stays as it is
        FillCase{"Datei %1 (%2)", {"%2.csv", "weg"}, "Datei %2.csv (weg)"},
        FillCase{"fehlt: %3.", {"a"}, "fehlt: ."}, FillCase{"%1", {"a", "b", "c"}, "a"},
        FillCase{"100% und %0 und %", {"x"}, "100% und %0 und %"}, FillCase{"", {"x"}, ""}));

TEST(PlaceholderCount, IsTheHighestNumber) {
    EXPECT_EQ(PlaceholderCount("ohne"), 0);
    // The result is the highest number used, not the count of distinct placeholders: "%2 und %1"
    // gives 2 and "%9" alone gives 9.
    EXPECT_EQ(PlaceholderCount("%2 und %1"), 2);
    EXPECT_EQ(PlaceholderCount("100% %"), 0);
    EXPECT_EQ(PlaceholderCount("%9"), 9);
}

}  // namespace
}  // namespace kombora
