// build/backend: serves many players, and carries out the operator's commands.
#include <malloc.h>
#include <CLI/CLI.hpp>

#include <csignal>

#include "backend/database.h"
#include "backend/http_server.h"
#include "backend/operator.h"
#include "backend/service.h"
#include "engine/core/text.h"

using namespace backend;

namespace {

// One instance lives in main. The options write into its fields while the command line is parsed,
// and the chosen command's callback then reads them, so an initial value here is what an option
// that was not given leaves in force.
struct Arguments {
    std::string data;
    std::string listen = "127.0.0.1:8740";
    std::string password = kDefaultPassword;
    HttpServer::Options server;
    int accounts_per_hour = Limits().accounts_per_address.burst;
    int all_accounts_per_hour = Limits().accounts_in_all.burst;
    int statistics_per_day = kStatisticsPerDay;
    Operator::Mail mail;
    std::string player;
    std::string version;
    std::string until;
    double hours = 0;
    int record = 0;
};

// The library would quietly clamp a number that does not fit to the largest one that does.
const CLI::Validator kWholeNumber(
    [](const std::string& text) {
        // CLI11 takes an empty string as acceptance and any other as the complaint. For example
        // 9223372036854775808, one past the largest signed 64-bit number, is refused here, before
        // it is converted.
        return try_parse_long(text) ? std::string() : fmt::format("{} is not a whole number of 64 bits", text);
    },
    "INTEGER");

// The last colon divides host from port, so "[::1]:8740" gives port 8740 and, once the brackets
// are gone, host "::1". In ":8740" nothing stands before the colon, and options.host keeps the
// value it had.
void read_address(const std::string& address, HttpServer::Options& options) {
    const std::size_t colon = address.rfind(':');
    const auto port = colon == std::string::npos ? std::nullopt : try_parse_int(address.substr(colon + 1));
    if (!port || *port < 0 || *port > 65535) throw std::invalid_argument("--listen takes HOST:PORT");
    options.port = *port;
    if (colon > 0) options.host = replace_all(replace_all(address.substr(0, colon), "[", ""), "]", "");
}

// Runs inside the parsing of the command line and returns after a stop signal. The address is read
// first, so a bad one throws before the database or a socket is touched.
void serve(Arguments& arguments) {
    read_address(arguments.listen, arguments.server);

    // Blocked before any thread starts, so that only the wait below sees them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // New threads inherit this mask. A blocked signal stays pending for sigwait instead of ending
    // the process by its default action, which would skip the destructors.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    // A reply of about a megabyte is taken from the system and given back, so that the workers' own heaps do not
    // keep many of them; anything smaller stays in those heaps, since mapping and unmapping each made the workers
    // wait on one another for the process's memory map.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);

    // So many in a period: as many at once, and the whole of them again over the period.
    const auto spread = [](int count, std::chrono::hours period) {
        // 3600 an hour gives 3,600,000 ms / 3600, a refill every 1000 ms. Above 3,600,000 an hour
        // the division yields 0, and the floor of 1 ms takes over. The count must not be 0; the
        // range checks on the options see to that.
        return Rate{count, std::max(std::chrono::milliseconds(period) / count, std::chrono::milliseconds(1))};
    };
    // Limits that are not set below keep their defaults. For statistics, 1,000,000 a day allows
    // 50,000 at once and refills every 86 ms; a small daily number still leaves room for one
    // account's full burst.
    Limits limits;
    limits.accounts_per_address = spread(arguments.accounts_per_hour, std::chrono::hours(1));
    limits.accounts_in_all = spread(arguments.all_accounts_per_hour, std::chrono::hours(1));
    // A day's worth at once would let one burst fill the disk, so at most a twentieth of it.
    limits.statistics_in_all = {std::max(arguments.statistics_per_day / 20, Limits().statistics_per_account.burst),
                                spread(arguments.statistics_per_day, std::chrono::hours(24)).refill};
    // The server is built on the service and so comes second; at the end of the scope it is
    // destroyed first, while the service still exists.
    Service service(arguments.data, arguments.password, limits);
    const HttpServer server(service, arguments.server);
    fmt::print("serving {}\n", server.url());
    // Standard output is buffered in full when it is a pipe or a file, so without this a program
    // waiting for the address would not see it while the server runs.
    std::fflush(stdout);
    int received = 0;
    sigwait(&stop_signals, &received);
}

Operator open_operator(const Arguments& arguments) {
    // A mistyped folder must not quietly become a new, empty backend.
    if (!std::filesystem::exists(database_file(arguments.data))) {
        throw std::invalid_argument(arguments.data + " holds no backend");
    }
    // The clock is read once for the whole command, and a new record's end is compared with this
    // reading.
    return Operator(arguments.data, system_time());
}

Instant expiry(const Arguments& arguments) {
    // Fractions of an hour count: 1.5 becomes 5400 seconds from now.
    if (arguments.until.empty()) return system_time() + std::chrono::seconds(to_long(arguments.hours * 3600));
    const auto time = try_parse_date_time(arguments.until);
    if (!time) throw std::invalid_argument("--until takes \"YYYY-MM-DD HH:MM:SS\"");
    // The offset from the epoch is taken over unchanged, with no time zone applied, which is what
    // makes the typed time UTC.
    return Instant(time->time_since_epoch());
}

void list_players(const Arguments& arguments) {
    fmt::print("id\tsign-in\tcreated (UTC)\tlast save (UTC)\tnickname\n");
    // The Operator is a temporary, but players() returns a vector of its own, which the loop keeps
    // alive until its end.
    for (const auto& player : open_operator(arguments).players()) {
        fmt::print("{}\t{}\t{}\t{}\t{}\n", player.id, player.service, player.created, player.saved, player.nickname);
    }
}

CLI::App& add_command(CLI::App& app, Arguments& arguments, const char* name, const char* purpose) {
    // The app owns the subcommand, so the reference stays good for as long as the app does.
    // Commands can share one set of arguments because a run accepts a single command.
    CLI::App& command = *app.add_subcommand(name, purpose);
    command.add_option("--data", arguments.data, "The backend's data folder")->required();
    return command;
}

// A command that adds a record, which lasts for --hours or until --until.
CLI::App& add_record_command(CLI::App& app, Arguments& arguments, const char* name, const char* purpose,
                             std::function<int(Operator&, Instant)> add) {
    CLI::App& command = add_command(app, arguments, name, purpose);
    // Exactly one of the two must be given; expiry() relies on this when it takes an empty --until
    // to mean --hours.
    auto* lasting = command.add_option_group("Expiry")->require_option(1);
    lasting->add_option("--hours", arguments.hours, "How long it lasts")->check(CLI::Range(0.0, 1e6));
    lasting->add_option("--until", arguments.until, "When it ends, as \"YYYY-MM-DD HH:MM:SS\" in UTC");
    // This runs after the function has returned, so `add` is captured by copy, while `arguments`
    // refers to main's object, which is filled in by then.
    command.callback([&arguments, add] {
        Operator backend = open_operator(arguments);
        // The number printed here is the one that the expire command takes.
        fmt::print("record {}\n", add(backend, expiry(arguments)));
    });
    return command;
}

void add_commands(CLI::App& app, Arguments& arguments) {
    auto& server = add_command(app, arguments, "serve", "Serve players until interrupted");
    server.add_option("--listen", arguments.listen, "HOST:PORT; port 0 takes a free one")->capture_default_str();
    auto* certificate = server.add_option("--cert", arguments.server.certificate_file, "TLS certificate chain (PEM)");
    server.add_option("--key", arguments.server.key_file, "Its private key (PEM)")->needs(certificate);
    // Certificate and key each demand the other, so TLS cannot be half configured. This half is
    // given by name and must follow the creation of --key, since CLI11 looks the option up at
    // once.
    certificate->needs("--key");
    // The command line wins over the environment variable; with neither, kDefaultPassword stays.
    server.add_option("--password", arguments.password, "The games' `password` setting")
        ->envname("FOUR_ROADS_PASSWORD");
    // The lower bound of 1 here and on the next two options keeps the division in serve() from
    // meeting a zero.
    server
        .add_option("--accounts-per-hour", arguments.accounts_per_hour,
                    "Device accounts that one address may make in an hour, such as many players behind one router")
        ->capture_default_str()
        ->check(CLI::Range(1, 1'000'000));
    server
        .add_option("--all-accounts-per-hour", arguments.all_accounts_per_hour,
                    "Device accounts that all addresses together may make in an hour")
        ->capture_default_str()
        ->check(CLI::Range(1, 10'000'000));
    server
        .add_option("--statistics-per-day", arguments.statistics_per_day,
                    "Statistics rows (each event and each of its values) that all players together may store in a day")
        ->capture_default_str()
        ->check(CLI::Range(1, 1'000'000'000));
    // Written straight into the server's options; read_address later changes just the host and
    // port beside it.
    server
        .add_option("--connections", arguments.server.connections,
                    "Connections open at once; the next takes the place of an idle or slow one, or is closed")
        ->capture_default_str()
        ->check(CLI::Range(1, 1'000'000));
    server
        .add_option("--connections-per-address", arguments.server.connections_per_address,
                    "Connections that one address may hold at once; the next takes the place of an idle one, or is "
                    "closed")
        ->capture_default_str()
        ->check(CLI::Range(1, 100'000));
    // `arguments` is itself a reference to main's object, so capturing it stays valid after this
    // function has returned.
    server.callback([&] { serve(arguments); });

    auto& mail = add_record_command(app, arguments, "mail", "Send a reward", [&](Operator& backend, Instant expires) {
        // Translated here because the value is known only after parsing. Both send_mail and
        // read_records compare the target with kEveryone, not with the word that the operator
        // types.
        if (arguments.mail.target == "all") arguments.mail.target = kEveryone;
        return backend.send_mail(arguments.mail, expires);
    });
    mail.add_option("--to", arguments.mail.target, "A player id, or `all`")->required();
    mail.add_option("--reward", arguments.mail.reward, "The stock's key, such as s_Gold_VALUE")->required();
    mail.add_option("--count", arguments.mail.count, "How much of it")->required()->check(kWholeNumber);
    mail.add_option("--title", arguments.mail.title, "The mail's title")->required();
    mail.add_option("--text", arguments.mail.text, "The mail's text");

    add_record_command(app, arguments, "ban", "Suspend a player",
                       [&](Operator& backend, Instant expires) { return backend.ban(arguments.player, expires); })
        .add_option("player", arguments.player, "The player's id")
        ->required();

    // std::function calls a member pointer with its first argument as the object, so this fits the
    // same signature as the lambdas above.
    add_record_command(app, arguments, "maintenance", "Turn every player away for a while",
                       &Operator::announce_maintenance);

    add_command(app, arguments, "expire", "End a mail, a ban or maintenance early")
        .callback([&] { open_operator(arguments).expire(arguments.record); })
        ->add_option("record", arguments.record, "The number that its command printed")
        ->required();

    // The version stays text up to set_minimum_version, which checks its form and stores it as
    // typed.
    add_command(app, arguments, "minimum-version", "Make older games ask for an update")
        .callback([&] { open_operator(arguments).set_minimum_version(arguments.version); })
        ->add_option("version", arguments.version, fmt::format("major.minor, {} at the least", kOldestGameVersion))
        ->required();

    add_command(app, arguments, "players", "List the players").callback([&] { list_players(arguments); });
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    CLI::App app("The backend of Four Roads", "backend");
    app.require_subcommand(1);
    add_commands(app, arguments);
    try {
        // The chosen command's callback runs within this call, so what it throws, such as a
        // refused expiry, lands in the handlers below along with the parser's own errors.
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        // Asking for help arrives as an exception too. Success also derives from std::exception,
        // so it must be caught first, or --help would be reported as a failure with status 1.
        return app.exit(help);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "backend: {}\n", failure.what());
        return 1;
    }
}
