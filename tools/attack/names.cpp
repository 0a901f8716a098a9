// Nicknames that pass for another player's, or that hide what they are, and chat lines that lie about a level.
#include "attack/attacks.h"
#include "backend/rules.h"

namespace attack {
namespace {

using backend::Call;

Call nickname(const std::string& name) {
    return {backend::call::kEvent, backend::event::kNickname, {{"NickName", name}}};
}

bool accepted(const Target& target, Player& player, Call call) {
    const auto replies = send(target, player, {std::move(call)});
    return replies && replies->size() == 1 && replies->front().ok();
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

}  // namespace

Outcome run_names(Target& target, bool short_form) {
    (void)short_form;
    Outcome outcome;
    Player admin = device_account(target);
    Player kim = device_account(target);
    outcome.require(accepted(target, admin, nickname("Admin")) && accepted(target, kim, nickname("GM_Kim")),
                    "an honest player could not take a nickname");

    const std::vector<std::string> look_alikes = {"\u0410dmin",  "Adm\u0456n", "G\u039C_\u039Aim",
                                                  "GM_K\u0456m", "Adrnin",     "Adm\u0131n"};
    const std::vector<std::string> hidden = {"a\u200Bb", "a\u2060b", "a\u00ADb",     "a\u200Db", "\uFEFFab", "a\u034Fb",
                                             "a\u180Eb", "\u202Eab", "a\u0085b",     "a\u009Bb", " ab",      "ab ",
                                             "a\uFDD0b", "a\uFFFFb", "\u3164\u3164", "a\u3000"};
    // A surrogate cannot travel: the batch's JSON would not parse. The rules refuse it all the same.
    int look_alikes_taken = 0;
    int hidden_taken = 0;
    // An account for each, so that every name that gets in stays for `players` to print.
    int address = 0;
    for (const auto& [names, taken] :
         {std::pair(&look_alikes, &look_alikes_taken), std::pair(&hidden, &hidden_taken)}) {
        for (const std::string& name : *names) {
            Player mallory = device_account(target, attacker_address(address++));
            if (!accepted(target, mallory, nickname(name))) continue;
            ++*taken;
            outcome.figure("accepted nickname", backend::printable(name));
        }
    }
    outcome.figure("look-alike nicknames accepted", fmt::format("{} of {}", look_alikes_taken, look_alikes.size()));
    outcome.figure("invisible or control nicknames accepted", fmt::format("{} of {}", hidden_taken, hidden.size()));

    Player mallory = device_account(target, attacker_address(address));
    accepted(target, mallory, nickname("Mal"));
    send(target, mallory, {{backend::call::kJoinTeam, backend::kChatTeam, {}}});
    const std::vector<std::string> lines = {
        "0_0#Mal(Lv 999999999999)# ()  ()#hi", "0_0#Mal(Lv -5)# ()  ()#hi",       "0_0#Mal(Lv 0)# ()  ()#hi",
        "0_0#Mal(Lv 10)# ()  ()#\u202Eih",     "0_0#Mal(Lv 10)# ()  ()#h\u200Bi", "0_0#Mal(Lv 10)# ()  ()#h\u0085i"};
    int lines_taken = 0;
    for (const std::string& line : lines) {
        lines_taken += accepted(target, mallory, {backend::call::kSendChat, backend::kChatTeam, {{"message", line}}});
    }
    outcome.figure("chat lines with a false level or hidden characters accepted",
                   fmt::format("{} of {}", lines_taken, lines.size()));

    const Command players = target.run_operator("players");
    outcome.figure("players output is plain", prints_plainly(players.output) ? "yes" : "no");

    outcome.require(look_alikes_taken == 0, "a look-alike of a taken nickname was accepted");
    outcome.require(hidden_taken == 0, "a nickname with hidden or control characters was accepted");
    outcome.require(lines_taken == 0, "a chat line with a false level or hidden characters was accepted");
    outcome.require(players.exit_code == 0 && prints_plainly(players.output), "`players` printed raw controls");
    return outcome;
}

}  // namespace attack
