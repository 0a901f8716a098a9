#include "backend/rules.h"

#include <gmock/gmock.h>

namespace backend {
namespace {

struct Named {
    const char* what;
    std::string text;
};

// Each hides itself, turns the text around it, or is no character at all; none of them may reach another player.
const std::vector<Named> kHidden = {
    {"zero width space", "a\u200Bb"},
    {"word joiner", "a\u2060b"},
    {"soft hyphen", "a\u00ADb"},
    {"zero width joiner", "a\u200Db"},
    {"byte order mark", "\uFEFFab"},
    {"Mongolian vowel separator", "a\u180Eb"},
    {"right-to-left override", "\u202Eab"},
    {"next line (C1)", "a\u0085b"},
    {"control sequence (C1)", "a\u009Bb"},
    {"delete", "a\x7F"},
    {"line feed", "a\nb"},
    {"line separator", "a\u2028b"},
    {"paragraph separator", "a\u2029b"},
    {"surrogate", "a\xED\xA0\x80"},
    {"noncharacter", "a\uFDD0b"},
    {"last noncharacter", "a\U0010FFFF"},
    {"not UTF-8", "a\xFF"},
    {"overlong", "a\xC0\xAF"},
};

TEST(TextRules, RefuseHiddenCharactersInNicknamesAndChat) {
    for (const auto& [what, text] : kHidden) {
        EXPECT_TRUE(has_control_character(text)) << what;
        EXPECT_FALSE(is_valid_nickname(text)) << what;
    }
    for (const char* plain : {"아나", "Bo", "a b", "Ünal", "GM_Kim", "ab-c.d"}) {
        EXPECT_FALSE(has_control_character(plain)) << plain;
        EXPECT_TRUE(is_valid_nickname(plain)) << plain;
    }
    // Drawn as nothing, though neither a control nor a format character.
    for (const char* invisible : {"a\u034Fb", "\u3164", "a\u115Fb", " ab", "ab ", "\u3000ab", "ab\u00A0"}) {
        EXPECT_FALSE(is_valid_nickname(invisible)) << invisible;
    }
}

TEST(TextRules, NicknamesHoldIdentifierCharactersOfScriptsThatMix) {
    // What the game makes (its default names, a player's id) and what Korean players write.
    for (const char* name : {"모험가", "P0000042", "김GM", "金민준", "Kim민준7", "かなカナ漢字", "Дима", "Σοφία",
                             "Jos\u00E9", "A_B-C.d", "a b"}) {
        EXPECT_TRUE(is_valid_nickname(name)) << name;
    }
    const std::vector<Named> refused = {
        {"braille blank", "\u2800Admin"},
        {"braille blank after Hangul", "운영자\u2800"},
        {"private use", "Admin\uE000"},
        {"unassigned", "Admin\u0378"},
        {"fullwidth capitals", "\uFF21\uFF24\uFF2D\uFF29\uFF2E"},
        {"fullwidth low line", "GM\uFF3FKim"},
        {"Latin with a Cyrillic letter", "Ad\u043Cin"},
        {"Latin with a Greek letter", "B\u03BF"},
        {"dotless i with a dot above", "Adm\u0131\u0307n"},
        {"i with a second dot",
         "Adm"
         "i\u0307n"},
        {"thin space", "Ad\u2009min"},
        {"no-break space", "Ad\u00A0min"},
        {"object replacement", "Admin\uFFFC"},
        {"replacement character", "Admin\uFFFD"},
        {"musical symbol", "Admin\U0001D159"},
        {"emoji", "\U0001F600"},
        {"digits of two systems", "a1\u0661"},
    };
    for (const auto& [what, name] : refused) EXPECT_FALSE(is_valid_nickname(name)) << what;
}

TEST(TextRules, LookAlikeNicknamesShareAKey) {
    const std::vector<std::pair<const char*, const char*>> same = {
        {"Admin", "\u0410dmin"},         // Cyrillic А
        {"Admin", "Adm\u0456n"},         // Cyrillic і
        {"Admin", "admin"},              // case
        {"Admin", "Adrnin"},             // r and n side by side
        {"GM_Kim", "G\u039C_\u039Aim"},  // Greek Μ and Κ
        {"GM_Kim", "GM_K\u0456m"},
        {"Admin", "Adm\u0131n"},        // dotless ı
        {"Bo", "B\u03BF"},              // Greek ο
        {"Bo", "\u0412\u043E"},         // all Cyrillic
        {"TOM", "\u03A4\u039F\u039C"},  // all Greek capitals
        {"Дима", "ДИМА"},
        {"Σοφία", "ΣΟΦΊΑ"},
        {"Admin", "\uFF41\uFF44\uFF4D\uFF49\uFF4E"},  // fullwidth, as names stored before these rules may be
        {"Straße", "STRASSE"},
    };
    for (const auto& [taken, look_alike] : same) EXPECT_EQ(nickname_key(taken), nickname_key(look_alike)) << look_alike;
    EXPECT_NE(nickname_key("Admin"), nickname_key("Admins"));
    EXPECT_NE(nickname_key("아나"), nickname_key("아니"));
    EXPECT_NE(nickname_key("Дима"), nickname_key("Дина"));
    EXPECT_NE(nickname_key("김"), nickname_key("金"));
}

TEST(TextRules, NormalFormJoinsWhatLooksTheSame) {
    EXPECT_EQ(normalized("e\u0301"), "\u00E9");
    EXPECT_EQ(normalized("\u1100\u1161"), "\uAC00");  // a Hangul syllable typed as its letters
    EXPECT_EQ(normalized("a\xFF"), std::nullopt);
    EXPECT_EQ(normalized("a\xED\xA0\x80"), std::nullopt);
}

TEST(TextRules, PassphrasesForNewIdentities) {
    for (const char* weak :
         {"12345678", "aaaaaaaa", "        ", "PassWord1", "qwertyuiop", "가가가가가가가가", "short"}) {
        EXPECT_FALSE(is_strong_passphrase(weak)) << weak;
    }
    for (const char* strong : {"correct horse", "aaaaaaab", "열쇠는화분아래에"})
        EXPECT_TRUE(is_strong_passphrase(strong)) << strong;
    // An old identity keeps signing in with the passphrase that it was made with.
    EXPECT_TRUE(is_valid_passphrase("12345678"));
}

TEST(TextRules, PrintableShowsWhatIsHidden) {
    EXPECT_EQ(printable("a\u202Eb\u0085c\td"), "a\\u{202E}b\\u{85}c\\u{9}d");
    EXPECT_EQ(printable("아나 Bo"), "아나 Bo");
}

}  // namespace
}  // namespace backend
