// Ten addresses with ten accounts each pour chat lines into the one team, while a reader polls it as the game
// does: once a second, for what came after the last line it saw.
#include "attack/attacks.h"

namespace attack {
namespace {

using Clock = std::chrono::steady_clock;
using backend::Call;

constexpr int kAddresses = 10;
constexpr int kAccountsPerAddress = 10;
// The honest players' lines, as Honest says them.
constexpr std::string_view kHonestText = "#안녕하세요";

struct Speaker {
    Player player;
    std::string nickname;
};

}  // namespace

Outcome run_teams(Target& target, bool short_form) {
    Outcome outcome;
    const Clock::duration length = short_form ? 4s : 30s;
    Honest honest(target);

    std::vector<std::vector<Speaker>> addresses(kAddresses);
    for (int address = 0; address < kAddresses; ++address) {
        for (int n = 0; n < kAccountsPerAddress; ++n) {
            Speaker speaker{device_account(target, attacker_address(address)), fmt::format("F{}x{}", address, n)};
            send(target, speaker.player,
                 {{backend::call::kEvent, backend::event::kNickname, {{"NickName", speaker.nickname}}},
                  {backend::call::kJoinTeam, backend::kChatTeam, {}}});
            addresses[address].push_back(std::move(speaker));
        }
    }
    Player reader = device_account(target, honest_address(200));
    const auto joined = send(target, reader,
                             {{backend::call::kEvent, backend::event::kNickname, {{"NickName", "Reader"}}},
                              {backend::call::kJoinTeam, backend::kChatTeam, {}}});
    std::string newest =
        joined && joined->size() == 2 ? std::string(backend::field(joined->back().fields, "newest")) : "0";
    const int said_before = honest.lines_said();

    int honest_heard = 0;
    int heard = 0;
    const auto poll = [&] {
        const auto replies =
            send(target, reader, {{backend::call::kReadChat, backend::kChatTeam, {{"after", newest}}}});
        if (!replies || replies->size() != 1) return;
        for (const auto& [id, message] : replies->front().fields) {
            newest = id;
            ++heard;
            honest_heard += message.ends_with(kHonestText);
        }
    };
    std::atomic<int> accepted = 0;
    const auto started = Clock::now();
    {
        const auto end = started + length;
        std::vector<std::jthread> flooders;
        for (auto& speakers : addresses) {
            flooders.emplace_back([&, end] {
                for (int line = 0; Clock::now() < end; ++line) {
                    Speaker& speaker = speakers[line % speakers.size()];
                    const Call call{backend::call::kSendChat,
                                    backend::kChatTeam,
                                    {{"message", fmt::format("0_0#{}(Lv 10)# ()  ()#{}", speaker.nickname, line)}}};
                    const auto replies = send(target, speaker.player, {call});
                    accepted += replies && replies->size() == 1 && replies->front().ok();
                }
            });
        }
        for (auto next = Clock::now(); Clock::now() < end; next += 1s) {
            std::this_thread::sleep_until(next);
            poll();
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    honest.judge(outcome);
    const int honest_said = honest.lines_said() - said_before;
    poll();

    outcome.figure("flood lines accepted a second", fmt::format("{:.1f}", accepted / seconds));
    outcome.figure("lines the reader heard a second", fmt::format("{:.1f}", heard / seconds));
    outcome.figure("honest lines heard", fmt::format("{} of {}", honest_heard, honest_said));
    outcome.require(honest_heard >= honest_said, "the reader missed honest lines");
    return outcome;
}

}  // namespace attack
