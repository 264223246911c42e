/*
 * Turns the argument list into one command's run and an exit code. RunCli declares the subcommands
 * with their options bound to local variables, parses, then hands those variables to the command
 * that was chosen. The validators judge single values during the parse; rules that span several
 * options, or that need the game's progress or modes, are checked afterwards. Of the codes set
 * here, 2 stands for a refused request or faulty input and 1 for a failure while working. Options
 * have to be declared before the parse, and the variables they fill must live until the command
 * returns.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/balance_command.h"
#include "app/balance_merge.h"
#include "app/cli_extension.h"
#include "app/game_modes.h"
#include "app/snapshot_command.h"
#include "app/play.h"
#include "app/plot_command.h"

#include "app/register_types.h"
#include "app/run_command.h"
#include "app/validate_json.h"
#include "app/script.h"
#include "app/session.h"
#include "app/store_command.h"
#include "app/content_schema.h"
#include "app/types_command.h"
#include "core/kdr_constants.h"
#include "core/progress_keys.h"
#include "platform/content/content.h"
#include "platform/reflect/type_registry.h"
#include "platform/save/save_store.h"
#include "platform/save/sqlite_store.h"
#include "platform/sdk/android_device.h"

namespace sk {

namespace {

// An empty file name would silently mean the default progress file; a folder, device or pipe in
// the file's place would be refused late, or block the store's first read.
std::string NonEmptySave(const std::string& s) {
    // CLI11 takes an empty string as acceptance and any other text as the refusal to print, so
    // each validator below returns {} for a good value.
    if (s.empty()) return "--save needs a file name (or :memory: to keep nothing)";
    struct stat st {};
    // A path that stat cannot find passes, so --save may name a file that does not exist yet. stat
    // follows links, so a link to a regular file passes too.
    if (s != ":memory:" && ::stat(s.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return s + (S_ISDIR(st.st_mode) ? " is a folder, not a progress file"
                                        : " is not a regular file (a device, pipe or socket)");
    return {};
}

// Frames per second: a finite number the frame loop can step by.
std::string FramesPerSecond(const std::string& s) {
    // strtod sets errno on overflow but never clears it, so an error left by an earlier call would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The whole text has to be consumed: "60fps" stops at the f and is refused. Empty text needs
    // its own test, because there end equals the start and also the finish. "nan" parses in full
    // and compares false with both limits, so only isfinite catches it.
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v) || v < kMinFps || v > kMaxFps)
        return "--fps takes frames per second from " + std::to_string(static_cast<int>(kMinFps)) + " to " +
               std::to_string(static_cast<int>(kMaxFps)) + ", not \"" + s + "\"";
    return {};
}

// A seed is a whole number the random generator starts from; CLI11 would wrap "-1" round.
std::string SeedNumber(const std::string& s) {
    // Digits alone keep out signs, blanks and hex forms. The largest 64-bit value has 20 digits,
    // so longer text is refused without being converted, even when it is padded with zeros.
    bool digits = !s.empty() && s.size() <= 20 && s.find_first_not_of("0123456789") == std::string::npos;
    if (digits) {
        errno = 0;
        // Only errno matters here, not the result: 99999999999999999999 has 20 digits and passes
        // the length test, yet overflows and is refused.
        std::strtoull(s.c_str(), nullptr, 10);
        if (errno != ERANGE) return {};
    }
    return "a whole number from 0 to 18446744073709551615, not \"" + s + "\"";
}

// Game seconds to run before a snapshot: a finite number the clock can reach, not NaN or less than 0.
std::string SnapshotSeconds(const std::string& s) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The tests are those of FramesPerSecond with other limits: 0 is allowed, "2s" is refused for
    // its tail and "1e999" for ERANGE.
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v) || v < 0 ||
        v > kMaxScriptSeconds)
        return "game seconds from 0 to " + std::to_string(static_cast<int>(kMaxScriptSeconds)) + ", not \"" + s + "\"";
    return {};
}

// A first word that names no command: the nearest command's name, instead of CLI11's
// "A subcommand is required" or "arguments were not expected".
std::string UnknownCommand(CLI::App& app, int argc, char** argv) {
    // Called without a filter, get_subcommands lists the commands met in the parse. If there is
    // one, the error concerns its own options and CLI11's message is the right one.
    if (!app.get_subcommands().empty()) return {};
    std::vector<std::string> names;
    // With a filter it goes through the declared commands instead, so those added by extensions
    // are named too.
    for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) names.push_back(sub->get_name());
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Options are passed over; the first bare word decides, and the loop returns at it whether
        // the name is known or not.
        if (word.empty() || word[0] == '-') continue;
        if (std::find(names.begin(), names.end(), word) != names.end()) return {};
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
        // NearestName may give an empty string, and then the suggestion is dropped while the list
        // of commands still follows.
        const std::string near = NearestName(word, names);
        return "skirmish: unknown command \"" + word + "\"" +
               (near.empty() ? "" : " (did you mean \"" + near + "\"?)") + "; the commands are " + list + "\n";
    }
    // No bare word at all, as with an empty command line or a lone --help: CLI11's own handling
    // stands.
    return {};
}

// Reads the text with strtol and refuses leftovers and overflow: "5" passes, while "5x", "2.5" and
// "0" do not. As 0 is refused, having no limit is expressed by leaving --maxfail out.
std::string FailCount(const std::string& s) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || v < 1 || v > 1000000)
        return "a number of failed scripts from 1 to 1000000, not \"" + s + "\"";
    return {};
}

// Works as FailCount does, with 100000 as the highest count, which fits the int that --levels
// fills.
std::string LevelCount(const std::string& s) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || v < 1 || v > 100000)
        return "a number of levels from 1 to 100000, not \"" + s + "\"";
    return {};
}

// --version prints it after the program's name: "skirmish 0.2.0".
constexpr const char* kVersion = "0.2.0";

// Where a command keeps progress when --save is not given; `saveDefault` is how --help shows it.
void AddRunOptions(CLI::App* cmd, SessionOptions& o, const std::string& saveDefault) {
    cmd->add_option("--platform", o.platform, "the platform the game reports: desktop or android")
        ->check(CLI::IsMember({"desktop", "android"}));
    cmd->add_option("--device", o.device, "JSON description of the simulated Android device (installed applications)");
    // default_str changes only what --help shows. The variable stays as it was when the option is
    // absent, so code that needs the folder itself has to resolve an empty value, as Play does.
    cmd->add_option("--content", o.content, "content folder (scenes/, templates/, data/)")
        ->default_str(DefaultContentDir());
    // For `run`, saveDefault is a phrase and not a file name, so it must remain help text and
    // never become the option's value. The check sees only a name that was given.
    cmd->add_option("--save", o.save, "progress database file, or :memory: to keep nothing")
        ->default_str(saveDefault)
        ->check(NonEmptySave);
    cmd->add_option("--seed", o.seed, "seed of the run's random generator")->check(SeedNumber);
    // The value "-" matters beyond the trace: Play then moves its rows to standard error.
    cmd->add_option("--trace", o.trace, "write the trace (JSON Lines) to FILE, or - for standard output")
        ->default_str("none");
    cmd->add_flag("--verbose", o.verbose, "print the engine log");
}

// Errors fail, and warnings too when strict; warnings alone still print the verdict.
// With json, each issue is a line of JSON on standard output and the verdict stays on standard error.
int Validate(const std::string& dir, bool strict, bool json) {
    // A bare world with the types registered is enough here; no session is started. The types are
    // registered and the root is set before ValidateAll reads the content.
    World world;
    RegisterAllTypes(world.registry());
    Content& content = world.Get<Content>();
    content.SetRoot(dir);
    auto issues = content.ValidateAll();
    for (const auto& i : issues) {
        if (json) std::cout << ValidationIssueJson(i) << "\n";
        else std::cerr << i.Format() << "\n";
    }
    // Pushes out the JSON lines before the verdict is written to the other stream, which keeps
    // them in order where both end up in one terminal.
    std::cout << std::flush;
    // Whatever is not an error counts as a warning: 5 issues with 2 errors leave 3 warnings.
    const size_t errors = ContentErrors(issues).size(), warnings = issues.size() - errors;
    // Adds the plural s for every number but one: "1 problem", "3 warnings", "0 warnings".
    auto count = [](size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    if (errors > 0) {
        std::cerr << count(errors, "problem") << (warnings > 0 ? " and " + count(warnings, "warning") : std::string())
                  << " in " << dir << "\n";
        return 2;
    }
    // Errors have returned already, so this branch sees warnings only. Without --strict they are
    // merely mentioned in the closing line.
    if (strict && warnings > 0) {
        std::cerr << count(warnings, "warning") << " in " << dir << " (--strict)\n";
        return 2;
    }
    (json ? std::cerr : std::cout) << dir << ": the content is valid (" << content.sceneCount() << " scenes"
                                   << (warnings > 0 ? ", " + count(warnings, "warning") : std::string()) << ")\n";
    return 0;
}

// Answers one question per call, in a fixed order of precedence: --schema first, then --json, then
// the plain lists, then a single type, and the list of all types when nothing was asked for. Every
// answer comes from the registry of a fresh world, so no content folder is read here.
int Types(const std::string& name, bool events, bool screens, bool json, const std::string& schemaFile) {
    World world;
    RegisterAllTypes(world.registry());
    const TypeRegistry& r = world.registry();
    if (!schemaFile.empty()) {
        const std::string text = ContentSchema(r).dump(1) + "\n";
        if (schemaFile == "-") {
            std::cout << text;
        } else {
            std::ofstream out(schemaFile, std::ios::binary | std::ios::trunc);
            // A stream that failed to open refuses the text as well, so one test covers both
            // cases. The exception ends in RunCli's last handler, with exit code 1.
            if (!(out << text)) throw std::runtime_error("cannot write the schema to " + schemaFile);
            std::cerr << "schema written to " << schemaFile << "\n";
        }
        return 0;
    }
    if (json) {
        nlohmann::json j;
        // With both flags, update merges the screens' keys into the events' object. With --screens
        // alone j is still null, and update turns null into an object first.
        if (events) j = EventsJson(r);
        if (screens) j.update(ScreensJson(r));
        if (!events && !screens) {
            if (name.empty()) j = TypesJson(r);
            else if (!TypeJson(r, name, j, std::cerr)) return 2;
        }
        std::cout << j.dump(1) << "\n";
        return 0;
    }
    if (events) PrintEvents(r, std::cout);
    if (screens) PrintScreens(r, std::cout);
    // Asking for a list settles the call; a type name given beside it is not looked up.
    if (events || screens) return 0;
    if (!name.empty()) return PrintType(r, name, std::cout, std::cerr) ? 0 : 2;
    PrintTypeList(r, std::cout);
    return 0;
}

// Starts a session, refuses a mode or level that cannot be played, then lets PlayRunner play the
// given number of levels. Returns 2 for a refused request, 1 when the run itself fails and 0
// otherwise.
int Play(const SessionOptions& o, int levels, int mode, int firstLevel, bool json) {
    Session session(o);
    // Mode and level are given to the bot before Start, so it already holds both when the game
    // begins.
    session.world().Get<Autoplay>().SetMode(mode);
    session.world().Get<Autoplay>().SetFirstLevel(firstLevel);
    session.Start(0);
    // A mode or level the game cannot give is refused now, not after the bot has looked for it.
    const std::vector<GameMode> modes = ReadGameModes(session.world());
    if (const std::string why = UnknownMode(modes, mode); !why.empty()) {
        std::cerr << "skirmish play: --mode " << mode << ": " << why << "\n";
        return 2;
    }
    // 0 means the next level to play, which needs no check. For any other number the last unlocked
    // level is read from this session's store, so the file behind --save decides which levels are
    // accepted.
    if (firstLevel > 0) {
        const int last = session.world().store().LoadInt(ProgressKeys::LastUnlockLevelKey(mode),
                                                         KDR_Constants::InitiallyUnlockedLevel());
        if (const std::string why = LevelRefusal(modes, mode, firstLevel, last); !why.empty()) {
            std::cerr << "skirmish play: --level " << firstLevel << ": " << why << "\n";
            return 2;
        }
    }
    // With the trace on standard output the rows go to standard error, so the trace stays
    // one JSON object a line for whatever reads it.
    std::ostream& rows = o.trace == "-" ? std::cerr : std::cout;
    PlayRunner runner(session.world(), rows, std::cerr, ::isatty(2) != 0);
    // The content folder is resolved in the same way as for the session's default, so the JSON
    // rows are given a real folder and not an empty string.
    runner.SetJson(json, {o.seed, o.content.empty() ? DefaultContentDir() : o.content});
    runner.CountOnlyMode(mode);
    std::string err;
    if (!runner.Run(levels, err)) {
        std::cerr << "skirmish play: " << err << "\n";
        return 1;
    }
    // The level asked for could not be played (locked, or no such level): a refused request.
    if (firstLevel > 0 && runner.rows().empty()) return 2;
    return 0;
}

}  // namespace

// Works in three stages: declare, parse, dispatch. Help, version and bad arguments leave through
// the ParseError handler. Once the parse succeeds, exactly one branch below runs a command, and
// the exceptions it lets out are turned into exit codes here.
int RunCli(int argc, char** argv) {
    CLI::App app{"Skirmish: the game, headless and deterministic"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("skirmish ") + kVersion);
    // Has to come before the subcommands, which copy these defaults when they are created. --help
    // then shows each variable's value as it stood when its option was added.
    app.option_defaults()->always_capture_default();
    // Shared by play and run. Only one of them can be chosen, so the values cannot mix.
    SessionOptions opts;
    int levels = 3;
    int mode = 0;
    bool playJson = false;
    int firstLevel = 0;
    RunCommandOptions runOptions;
    std::string dir;

    auto* play = app.add_subcommand("play", "play the default game headless with the autoplay bot, one row per level");
    AddRunOptions(play, opts, DefaultSavePath());
    // The second argument of Validator is the word that --help shows beside the option.
    play->add_option("--levels", levels, "how many levels to play")->check(CLI::Validator(LevelCount, "POSITIVE"));
    play->add_flag("--json", playJson, "one JSON object per level instead of the table");
    play->add_option("--mode", mode, "the mode the bot chooses on the modes screen (1: the driving levels)")
        ->check(CLI::NonNegativeNumber);
    // The parse can check only the range. Whether the level is unlocked depends on the progress
    // store, so Play decides that.
    play->add_option("--level", firstLevel, "start at this unlocked level of the mode (0: the next one to play)")
        ->check(CLI::Range(0, 100000));

    auto* run = app.add_subcommand(
        "run", "run a script against the game, on a fresh in-memory progress store unless --save names a file");
    // A script is a test: the player's own progress would make it pass once and fail the next
    // time, and the script would change that progress.
    AddRunOptions(run, opts, ":memory: (a fresh store for each script)");
    // take_all keeps each value when the option is repeated: --script a --script b leaves both, in
    // that order.
    run->add_option("--script", runOptions.scripts, "script file (several: each runs against a fresh start)")
        ->required()
        ->take_all();
    run->add_option("--fps", opts.fps, "frames per second of the frame loop")->check(FramesPerSecond);
    run->add_option("--scene", runOptions.scene, "build index of the first scene, for scripts without a scene line")
        ->check(CLI::NonNegativeNumber);
    run->add_flag("--strict", runOptions.strict,
                  "a refused press, an unknown screen, event or key, or a call nobody takes stops the run (exit 2)");
    run->add_option("--junit", runOptions.junit,
                    "write a JUnit XML report, one test case per script, to FILE (- for standard output)");
    run->add_option("-k", runOptions.pattern,
                    "run only the scripts whose file name (without its folder) contains PATTERN, or matches it as a "
                    "shell glob when it has * ? or [ (exit 2 when none does)");
    // The default text replaces the captured number, so --help says "no limit".
    run->add_option("--maxfail", runOptions.maxFail, "stop after N failed scripts; the rest are reported as not run")
        ->check(CLI::Validator(FailCount, "N"))
        ->default_str("no limit");
    run->add_flag("--quiet", runOptions.quiet, "print only the failures and the closing count (for CI logs)");

    auto* validate = app.add_subcommand("validate", "check a content folder and name every problem");
    // An omitted folder leaves dir empty, and the dispatch below puts DefaultContentDir() in its
    // place.
    validate->add_option("dir", dir, "content folder (default: the game's)");
    bool strictContent = false;
    validate->add_flag("--strict", strictContent, "warnings (content that plays, but oddly) fail too (exit 2)");
    bool validateJson = false;
    validate->add_flag("--json", validateJson,
                       "one JSON object per issue per line on standard output (file, line, column, json_path, "
                       "object, component, field, severity, message, hint; absent ones left out)");

    // The object has to outlive the parse, since its Run is called in the dispatch. It receives
    // the same file name check that --save uses elsewhere.
    StoreCommand storeCommand;
    auto* store = storeCommand.Add(app, NonEmptySave);

    std::string typeName, schemaFile;
    bool listEvents = false, listScreens = false, typesJson = false;
    BalanceOptions balance;
    // Kept as raw text and split after the parse. While it is empty, the range in balance stays
    // untouched.
    std::string balanceLevels;
    bool balanceCsv = false, balanceJson = false;
    auto* balanceCmd = app.add_subcommand("balance",
                                          "play each level many times with different seeds and sum up pass and star "
                                          "rates, times, damage and shots per kill");
    balanceCmd->add_option("--content", balance.content, "content folder")->default_str(DefaultContentDir());
    balanceCmd->add_option("--mode", balance.mode, "the mode whose levels are played")->check(CLI::Range(0, 99));
    balanceCmd->add_option("--levels", balanceLevels, "level numbers A-B (or one level)")
        ->default_str("every level of the mode");
    balanceCmd->add_option("--runs", balance.runs, "plays of each level, seeds SEED, SEED+1, ...")
        ->check(CLI::Range(1, 10000));
    balanceCmd
        ->add_option("--jobs", balance.jobs, "plays at once, each in its own process (results do not depend on it)")
        ->check(CLI::Range(1, 256));
    balanceCmd->add_option("--seed", balance.seed, "seed of each level's first play")->check(SeedNumber);
    balanceCmd->add_flag("--csv", balanceCsv, "print CSV instead of the table");
    balanceCmd->add_flag("--json", balanceJson, "print JSON instead of the table");
    balanceCmd->add_option("--plot", balance.plot, "write a chart of the figures to FILE.svg");
    std::string balanceShard;
    balanceCmd->add_option("--shard", balanceShard,
                           "play only share K of N of the runs (the same runs for any split), as JSON Lines "
                           "for balance merge");
    std::vector<std::string> shardFiles;
    // Nested under balance, so `balance merge` marks both commands as chosen; the dispatch has to
    // ask for merge inside balance's branch.
    auto* balanceMerge = balanceCmd->add_subcommand(
        "merge", "join the shards of one balance into its table, CSV, JSON and chart, as if played at once");
    balanceMerge->add_option("FILES", shardFiles, "the shards' files, as balance --shard K/N wrote them")
        ->required()
        ->take_all();
    // --csv, --json and --plot after "merge" are balance's own.
    balanceMerge->fallthrough();

    SessionOptions snapOpts;
    // Set before --save is declared, so that --help shows this value as the default.
    snapOpts.save = ":memory:";
    SnapshotOptions snap;
    auto* snapshot = app.add_subcommand("snapshot", "draw a top-down map of a scene at a moment of a run (SVG)");
    snapshot->add_option("--content", snapOpts.content, "content folder")->default_str(DefaultContentDir());
    snapshot->add_option("--save", snapOpts.save, "progress database file, or :memory: to keep nothing")
        ->check(NonEmptySave);
    snapshot->add_option("--seed", snapOpts.seed, "seed of the run's random generator")->check(SeedNumber);
    snapshot->add_option("--scene", snap.scene, "build index of the scene")->required()->check(CLI::NonNegativeNumber);
    snapshot->add_option("--at", snap.at, "game seconds to run before drawing")
        ->check(CLI::Validator(SnapshotSeconds, "SECONDS"));
    snapshot->add_option("--script", snap.script, "a script to run first");
    snapshot->add_option("--view", snap.view, "map: a top-down SVG map; camera: what the player sees, as PNG")
        ->check(CLI::IsMember({"map", "camera"}));
    // The lower limit of 0.01 refuses a step of zero or less.
    snapshot
        ->add_option("--every", snap.every,
                     "with --view camera: a picture every S game seconds up to --at, "
                     "into the folder --out")
        ->check(CLI::Range(0.01, kMaxScriptSeconds));
    snapshot->add_option("--bounds", snap.bounds,
                         "with --view map: fit (what matters, not the ground), all, or corners X1,Z1,X2,Z2 in metres");
    snapshot->add_option("--out", snap.out, "the picture: FILE.svg (map), FILE.png (camera), or a folder (--every)")
        ->required();

    PlotOptions plotOptions;
    auto* plot = app.add_subcommand("plot",
                                    "draw the course of a level from a run's trace: health, kills, shots, "
                                    "missions against game time, and the path (SVG)");
    plot->add_option("TRACE", plotOptions.trace, "the trace file (JSON Lines), as --trace writes it")->required();
    plot->add_option("--out", plotOptions.out, "the picture, FILE.svg")->required();
    plot->add_option("--level", plotOptions.level, "which level of the trace: the N-th one started")
        ->check(CLI::Range(1, 100000));
    plot->add_option("--color", plotOptions.color, "the path's colour: time or speed")
        ->check(CLI::IsMember({"time", "speed"}));

    auto* types = app.add_subcommand("types", "the content reference: every type, or one type's fields and operations");
    types->add_option("TYPE", typeName, "a type to show");
    types->add_flag("--events", listEvents, "list the declared event names");
    types->add_flag("--screens", listScreens, "list the declared screens");
    types->add_flag("--json", typesJson, "the same reference as JSON, for editors and scripts");
    // The option is kept so that the dispatch can tell whether --schema was given.
    auto* schema = types->add_option("--schema", schemaFile,
                                     "write the JSON Schema of the content format to FILE (- for standard output)");

    // Index i here belongs to index i of CliExtensions(), and the dispatch relies on that pairing.
    // Extensions have to be installed before RunCli is called, or their commands are unknown to
    // the parse.
    std::vector<CLI::App*> extensionCommands;
    for (const auto& e : CliExtensions()) extensionCommands.push_back(e->Add(app));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asked first, because app.exit would print CLI11's less helpful message for a mistyped
        // command.
        if (const std::string unknown = UnknownCommand(app, argc, argv); !unknown.empty()) {
            std::cerr << unknown;
            return 2;
        }
        // CLI11 reports --help and --version as exceptions too, with code 0. Its various error
        // codes are all folded into 2.
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    try {
        // An App converts to true when the parse met its command.
        if (*validate) return Validate(dir.empty() ? DefaultContentDir() : dir, strictContent, validateJson);
        if (*store) return storeCommand.Run(std::cin, std::cout, std::cerr);
        if (*balanceCmd) {
            std::string why;
            if (!balanceLevels.empty() && !ParseLevelRange(balanceLevels, balance.first, balance.last, why)) {
                std::cerr << "skirmish balance: --levels " << why << "\n";
                return 2;
            }
            // The two flags, the level range and the plot name are checked ahead of the merge
            // branch, so the same rules hold for `balance merge`, whose options fall through to
            // these variables.
            if (balanceCsv && balanceJson) {
                std::cerr << "skirmish balance: choose --csv or --json, not both\n";
                return 2;
            }
            // The comparison is case-sensitive: chart.svg passes and chart.SVG is refused.
            if (!balance.plot.empty() && !balance.plot.ends_with(".svg")) {
                std::cerr << "skirmish balance: --plot writes an SVG picture: give a FILE.svg\n";
                return 2;
            }
            balance.format = balanceCsv    ? BalanceOptions::Format::Csv
                             : balanceJson ? BalanceOptions::Format::Json
                                           : BalanceOptions::Format::Table;
            if (*balanceMerge) return MergeBalance(shardFiles, balance.format, balance.plot, std::cout, std::cerr);
            if (!balanceShard.empty()) {
                // For "2/5" the index becomes 2 and the count 5; on failure why holds the reason.
                if (!ParseShard(balanceShard, balance.shardIndex, balance.shardCount, why)) {
                    std::cerr << "skirmish balance: --shard " << why << "\n";
                    return 2;
                }
                // A shard has only part of the runs, so tables and charts have to wait until merge
                // has all of them.
                if (balanceCsv || balanceJson || !balance.plot.empty()) {
                    std::cerr << "skirmish balance: a shard writes its runs as JSON Lines; give --csv, --json or "
                                 "--plot to balance merge\n";
                    return 2;
                }
            }
            return RunBalance(balance, std::cout, std::cerr, ::isatty(2) != 0);
        }
        if (*snapshot) {
            // Checks the snapshot options together, after the parse, since a validator sees one
            // value at a time.
            if (std::string why = CheckSnapshotOptions(snap); !why.empty()) {
                std::cerr << "skirmish snapshot: " << why << "\n";
                return 2;
            }
            return RunSnapshot(snapOpts, snap, std::cerr);
        }
        if (*plot) return RunPlot(plotOptions, std::cerr);
        for (size_t i = 0; i < extensionCommands.size(); ++i)
            if (*extensionCommands[i]) return CliExtensions()[i]->Run(std::cerr);
        // An empty file name tells Types that no schema is wanted.
        if (*types) return Types(typeName, listEvents, listScreens, typesJson, *schema ? schemaFile : std::string());
        if (*run) {
            // opts is shared with play, so the in-memory store is forced here unless --save was
            // given. Without this, a script could run on the player's progress.
            if (run->count("--save") == 0) opts.save = ":memory:";
            return RunScripts(opts, runOptions, std::cout, std::cerr);
        }
        if (*play) return Play(opts, levels, mode, firstLevel, playJson);
    } catch (const ScriptError& e) {
        // The first matching handler wins, so the specific types have to stand before
        // std::exception. Script, device and content errors point at what the caller supplied and
        // give 2.
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const DeviceError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const ContentError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const StoreError& e) {
        // A store failure is trouble while working, not a bad request, hence 1.
        std::cerr << "store: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "skirmish: " << e.what() << "\n";
        return 1;
    }
    // Each command's branch returns, and require_subcommand(1) makes the parse refuse a line
    // without a command, so this only closes the function.
    return 0;
}

}  // namespace sk
