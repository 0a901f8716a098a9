/*
 * Turns playtest scripts into commands and runs them one at a time. parse_script reads the whole
 * text, includes and all, before anything is played, so an unclosed quote or a bad include shows
 * at once, while an unknown verb or a wrong number of arguments shows only when run_command looks
 * it up in kVerbs. Failures are thrown: the helpers say what went wrong, and parse_into and
 * run_command put the script line in front.
 */
#include "headless/script.h"

#include <map>
#include <span>

#include "engine/core/content.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/host/window.h"
#include "frame/model/save_data.h"
#include "headless/sight.h"

namespace {

using Arguments = std::span<const Command::Word>;

constexpr int kDeepestInclude = 16;
constexpr float kUsualPatience = 30;
constexpr int kFramesBetweenLooks = 3;

// Cuts one word off the front of the line at each turn. A # ends the line only where a word would
// begin: a#b stays one word, and a # inside quotes is kept.
std::vector<Command::Word> words_of(std::string_view line) {
    std::vector<Command::Word> words;
    while (!(line = trim(line)).empty() && line.front() != '#') {
        const bool quoted = line.front() == '"';
        // For "ok" in its quotes, end is 3, the word is the 2 characters from 1 on, and 4 are
        // removed. The search for a blank falls back to the line's size, so npos can only mean a
        // missing quote.
        const std::size_t end = quoted ? line.find('"', 1) : std::min(line.find_first_of(" \t"), line.size());
        if (end == line.npos) throw std::invalid_argument("a quote is not closed");
        const std::string word(line.substr(quoted, end - quoted));
        words.push_back({quoted ? replace_all(word, "\\n", "\n") : word, quoted});
        line.remove_prefix(end + quoted);
    }
    return words;
}

void parse_into(std::vector<Command>& commands, std::string_view text, const std::string& name,
                const std::filesystem::path& folder, int depth) {
    int number = 0;
    for (const std::string& line : split(text, '\n')) {
        // The count goes up before blank lines and comments are skipped, so it matches the line in
        // the file.
        Command command{fmt::format("{}:{}: {}", name, ++number, trim(line))};
        try {
            command.words = words_of(line);
            if (command.words.empty()) continue;
            if (command.verb() != "include") {
                commands.push_back(command);
                continue;
            }
            // The top script has depth 0 and a file at depth 16 may include nothing, so a chain
            // holds at most 17 files and a script that includes itself ends in an error.
            if (command.words.size() != 2 || depth == kDeepestInclude)
                throw std::invalid_argument("cannot include that");
            const auto file = folder / command.words[1].text;
            // Further includes are sought from the included file's own folder. An error in there
            // passes through this catch too, so the message names each include on the way down.
            parse_into(commands, read_file(file), file.filename(), file.parent_path(), depth + 1);
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}: {}", command.place, error.what()));
        }
    }
}

void require(bool holds, const std::string& otherwise) {
    if (!holds) throw std::runtime_error(otherwise);
}

Vec2 point_of(const Command::Word& target) {
    if (const auto sides = split(target.text, ','); !target.quoted && sides.size() == 2) {
        return {parse_float(sides[0]), parse_float(sides[1])};
    }
    const auto point = target.quoted ? Sight().find_text(target.text) : Sight().find_named(target.text);
    require(point.has_value(), fmt::format("no tap reaches {}", target.text));
    return *point;
}

const SaveField& field_of(const Command::Word& key) {
    const SaveField* field = SaveModel::FindField(key.text);
    require(field, "there is no stored key " + key.text);
    return *field;
}

std::partial_ordering compare(const std::string& a, const std::string& b) {
    // Whole numbers go first because a float cannot tell 16777217 from 16777216. As text, "10"
    // would come before "9".
    if (try_parse_long(a) && try_parse_long(b)) return parse_long(a) <=> parse_long(b);
    if (try_parse_float(a) && try_parse_float(b)) return parse_float(a) <=> parse_float(b);
    return a <=> b;
}

void expect(HeadlessGame&, Arguments a) {
    const std::string value = field_of(a[0]).text(), &op = a[1].text;
    // Without this check any other operator would be taken for > below.
    require(op == "==" || op == "<" || op == ">", "the comparison must be ==, < or >");
    const auto order = compare(value, a[2].text);
    require(op == "==" ? order == 0 : op == "<" ? order < 0 : order > 0, fmt::format("{} is {}", a[0].text, value));
}

void until(HeadlessGame& game, Arguments a) {
    const float patience = a.size() > 1 ? parse_float(a[1].text) : kUsualPatience;
    // Looks before it counts, so a text already on screen passes even with no patience. From 7
    // frames it runs 3 more at 7, 4 and 1, then fails at -2 if the last look finds nothing.
    for (int left = to_int(patience * kFramesPerSecond); !Sight().sees(a[0].text); left -= kFramesBetweenLooks) {
        require(left > 0 && game.running(), "the text did not appear");
        game.frames(kFramesBetweenLooks);
    }
}

struct Verb {
    // run_command checks these before it calls run, so run may index up to least unasked, but must
    // check the size for more, as until does.
    std::size_t least, most;  // arguments
    void (*run)(HeadlessGame& game, Arguments a);
};

const std::map<std::string, Verb> kVerbs = {
    {"tap", {1, 1, [](HeadlessGame& game, Arguments a) { game.tap(point_of(a[0])); }}},
    {"hold", {2, 2, [](HeadlessGame& game, Arguments a) { game.tap(point_of(a[0]), parse_float(a[1].text)); }}},
    {"drag", {2, 2, [](HeadlessGame& game, Arguments a) { game.drag(point_of(a[0]), point_of(a[1])); }}},
    {"type", {1, 1, [](HeadlessGame& game, Arguments a) { game.type(a[0].text); }}},
    {"key", {1, 1, [](HeadlessGame& game, Arguments a) { game.key(a[0].text); }}},
    {"wait", {1, 1, [](HeadlessGame& game, Arguments a) { game.wait(parse_float(a[0].text)); }}},
    {"until", {1, 2, until}},
    {"see", {1, 1, [](HeadlessGame&, Arguments a) { require(Sight().sees(a[0].text), "the text is not on screen"); }}},
    {"nosee", {1, 1, [](HeadlessGame&, Arguments a) { require(!Sight().sees(a[0].text), "the text is on screen"); }}},
    {"dump", {0, 0, [](HeadlessGame&, Arguments) { fmt::print("{}", Sight().describe(true)); }}},
    {"get", {1, 1, [](HeadlessGame&, Arguments a) { fmt::print("{} = {}\n", a[0].text, field_of(a[0]).text()); }}},
    {"set",
     {2, 2, [](HeadlessGame&, Arguments a) { require(field_of(a[0]).set_text(a[1].text), "the value does not fit"); }}},
    {"expect", {3, 3, expect}},
    {"shot", {1, 1, [](HeadlessGame&, Arguments a) { save_screenshot(a[0].text); }}},
    {"monkey", {1, 1, [](HeadlessGame& game, Arguments a) { run_monkey(game, parse_int(a[0].text)); }}},
    {"home", {0, 0, [](HeadlessGame& game, Arguments) { return_home(game); }}},
};

}  // namespace

std::vector<Command> parse_script(std::string_view text, const std::string& name, const std::filesystem::path& folder) {
    std::vector<Command> commands;
    parse_into(commands, text, name, folder, 0);
    return commands;
}

void run_command(HeadlessGame& game, const Command& command) {
    try {
        const auto verb = kVerbs.find(command.verb());
        require(verb != kVerbs.end(), "there is no such command");
        // Dropping the verb needs at least one word, which parse_into ensures by keeping no empty
        // command.
        const Arguments arguments = Arguments(command.words).subspan(1);
        require(arguments.size() >= verb->second.least && arguments.size() <= verb->second.most,
                "wrong number of arguments");
        verb->second.run(game, arguments);
    } catch (const std::exception& error) {
        throw std::runtime_error(
            fmt::format("{}: {}\nOn screen:\n{}", command.place, error.what(),
                        game.running() ? Sight().describe(false) : "nothing: the game has quit\n"));
    }
}
