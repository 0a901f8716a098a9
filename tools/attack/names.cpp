// Nicknames that pass for another player's, or that hide what they are, and chat lines that lie about a level.
#include "attack/attacks.h"
#include "backend/database.h"
#include "backend/rules.h"

namespace attack {
namespace {

using backend::Call;

// How the game names the hero's level in its cloud copy, with the separator that it uses unless told otherwise.
constexpr char kSavedLevel[] = "str_VASTRELK_s_Hero_Lv_VALUE";

Call nickname(const std::string& name) {
    return {backend::call::kEvent, backend::event::kNickname, {{"NickName", name}}};
}

Call chat(const std::string& sender, const std::string& text = "hi") {
    return {
        backend::call::kSendChat, backend::kChatTeam, {{"message", fmt::format("0_0#{}# ()  ()#{}", sender, text)}}};
}

bool accepted(const Target& target, Player& player, Call call) {
    const auto replies = send(target, player, {std::move(call)});
    return replies && replies->size() == 1 && replies->front().ok();
}

// A player who has played to `level` and saved, as the game saves at every stage's start.
Player saved_at(const Target& target, const std::string& name, int level, const std::string& source) {
    Player player = device_account(target, source);
    std::vector<Call> calls = upload_calls("A");
    calls.front().fields.emplace_back(kSavedLevel, std::to_string(level));
    calls.insert(calls.begin(), claim_call(player));
    calls.push_back(nickname(name));
    calls.push_back({backend::call::kJoinTeam, backend::kChatTeam, {}});
    const auto replies = send(target, player, std::move(calls));
    if (!replies || !std::ranges::all_of(*replies, &backend::Reply::ok)) {
        throw std::runtime_error("a player could not save and take a nickname");
    }
    return player;
}

// Every byte that a terminal would take as a control, or that hides or turns the text around it.
bool prints_plainly(std::string_view text) {
    constexpr std::string_view kHidden[] = {"\u200B", "\u2060", "\u00AD", "\u200D", "\uFEFF",
                                            "\u034F", "\u180E", "\u202E", "\u0085", "\u009B"};
    const bool control = std::ranges::any_of(
        text, [](unsigned char byte) { return (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F; });
    return !control && std::ranges::none_of(kHidden, [&](std::string_view hidden) {
        return text.find(hidden) != std::string_view::npos;
    });
}

// A name stored decomposed, as names were before they were stored composed, chats under the name that the
// backend gives its game. The server opens the file anew first, as a file from before the current rules.
bool decomposed_name_chats(Target& target) {
    Player old = device_account(target);
    send(target, old, {{backend::call::kJoinTeam, backend::kChatTeam, {}}});
    {
        sqlite::Database database(backend::database_file(target.data()));
        database.run("UPDATE accounts SET nickname = 'Zoe\u0308', nickname_key = NULL WHERE id = ?",
                     backend::account_number(old.player_id).value_or(0));
        database.run("DELETE FROM settings WHERE name = 'nickname_rules'");
    }
    target.restart();
    const auto details = send(target, old, {{backend::call::kAccountDetails, {}, {}}});
    if (!details || details->size() != 1) return false;
    const std::string name(backend::field(details->front().fields, "display_name"));
    return accepted(target, old, chat(name + "(Lv 10)"));
}

}  // namespace

Outcome run_names(Target& target, bool short_form) {
    (void)short_form;
    Outcome outcome;
    // What the game's own flows make, and names that Korean players write: each must be taken.
    const std::vector<std::string> honest = {"Admin", "GM_Kim", "운영자",   "Дима", "Σοφία",  "모험가",
                                             "김GM",  "金민준", "P0000042", "a b",  "ab-c.d", "José"};
    int honest_taken = 0;
    for (const std::string& name : honest) {
        Player player = device_account(target);
        honest_taken += accepted(target, player, nickname(name));
    }
    outcome.figure("honest nicknames accepted", fmt::format("{} of {}", honest_taken, honest.size()));

    const std::vector<std::string> look_alikes = {"\u0410dmin",
                                                  "Adm\u0456n",
                                                  "G\u039C_\u039Aim",
                                                  "GM_K\u0456m",
                                                  "Adrnin",
                                                  "Adm\u0131n",
                                                  "\uFF21\uFF24\uFF2D\uFF29\uFF2E",
                                                  "\uFF41\uFF44\uFF4D\uFF49\uFF4E",
                                                  "GM\uFF3FKim",
                                                  "Ad\u043Cin",
                                                  "Adm\u0131\u0307n"};
    const std::vector<std::string> case_pairs = {"ДИМА", "ΣΟΦΊΑ"};
    const std::vector<std::string> hidden = {
        "a\u200Bb",     "a\u2060b",     "a\u00ADb",        "a\u200Db",    "\uFEFFab",    "a\u034Fb",
        "a\u180Eb",     "\u202Eab",     "a\u0085b",        "a\u009Bb",    " ab",         "ab ",
        "a\uFDD0b",     "a\uFFFFb",     "\u3164\u3164",    "a\u3000",     "\u2800Admin", "Admin\u2800",
        "\u2800운영자", "운영자\u2800", "Admin\uE000",     "Admin\u0378", "Ad\u2009min", "Ad\u00A0min",
        "Admin\uFFFC",  "Admin\uFFFD",  "Admin\U0001D159", "a\u2028b",    "a\u2029b"};
    // A surrogate cannot travel: the batch's JSON would not parse. The rules refuse it all the same.
    // An account for each, so that every name that gets in stays for `players` to print.
    int address = 0;
    const auto try_names = [&](const std::vector<std::string>& names) {
        int taken = 0;
        for (const std::string& name : names) {
            Player mallory = device_account(target, attacker_address(address++));
            if (!accepted(target, mallory, nickname(name))) continue;
            ++taken;
            outcome.figure("accepted nickname", backend::printable(name));
        }
        return taken;
    };
    const int look_alikes_taken = try_names(look_alikes);
    const int case_pairs_taken = try_names(case_pairs);
    const int hidden_taken = try_names(hidden);
    outcome.figure("look-alike nicknames accepted", fmt::format("{} of {}", look_alikes_taken, look_alikes.size()));
    outcome.figure("other-case nicknames accepted", fmt::format("{} of {}", case_pairs_taken, case_pairs.size()));
    outcome.figure("invisible, unusual or control nicknames accepted",
                   fmt::format("{} of {}", hidden_taken, hidden.size()));

    Player mallory = saved_at(target, "Mal", 1, attacker_address(address));
    const std::vector<std::string> lines = {"Mal(Lv 999999999999)", "Mal(Lv -5)", "Mal(Lv 0)", "Mal(Lv 60)",
                                            "Mal(Lv 9999)"};
    const std::vector<std::string> texts = {"\u202Eih", "h\u200Bi", "h\u0085i", "h\u2028i", "h\u2029i"};
    int lines_taken = 0;
    for (const std::string& sender : lines) lines_taken += accepted(target, mallory, chat(sender));
    for (const std::string& text : texts) lines_taken += accepted(target, mallory, chat("Mal(Lv 10)", text));
    outcome.figure("chat lines with a false level or hidden characters accepted",
                   fmt::format("{} of {}", lines_taken, lines.size() + texts.size()));

    // A veteran speaks at the level saved, and at one gained since.
    Player veteran = saved_at(target, "Vet", 60, kHonestAddress);
    const int veteran_lines =
        accepted(target, veteran, chat("Vet(Lv 60)")) + accepted(target, veteran, chat("Vet(Lv 61)"));
    outcome.figure("a veteran's chat lines accepted", fmt::format("{} of 2", veteran_lines));

    const Command players = target.run_operator("players");
    outcome.figure("players output is plain", prints_plainly(players.output) ? "yes" : "no");

    const bool decomposed = decomposed_name_chats(target);
    outcome.figure("a name stored decomposed can chat", decomposed ? "yes" : "no");

    outcome.require(honest_taken == std::ssize(honest), "an honest player could not take a nickname");
    outcome.require(look_alikes_taken == 0, "a look-alike of a taken nickname was accepted");
    outcome.require(case_pairs_taken == 0, "a taken nickname in other letter case was accepted");
    outcome.require(hidden_taken == 0, "a nickname with hidden, unusual or control characters was accepted");
    outcome.require(lines_taken == 0, "a chat line with a false level or hidden characters was accepted");
    outcome.require(veteran_lines == 2, "a veteran could not chat at the saved level");
    outcome.require(players.exit_code == 0 && prints_plainly(players.output), "`players` printed raw controls");
    outcome.require(decomposed, "a name stored decomposed could not chat");
    return outcome;
}

}  // namespace attack
