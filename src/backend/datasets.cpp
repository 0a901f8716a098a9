// An account's cloud copy: six datasets, and a seventh that names the one device which may write them.
#include "backend/handlers.h"
#include "backend/wire.h"

namespace backend {
namespace {

constexpr std::string_view kDeviceRecord = "PLAYER";
constexpr std::array<std::string_view, kCallsPerUpload> kDatasets = {"DATASET1", "DATASET2", "DATASET3",
                                                                     "DATASET4", "DATASET5", "DATASET6"};
constexpr std::size_t kLongestDeviceText = 128;

// What follows "SAVE_" or "LOAD_".
std::string_view dataset_of(const Call& call) {
    return std::string_view(call.key).substr(std::string_view(event::kSavePrefix).size());
}

bool is_dataset(std::string_view name) {
    return std::ranges::find(kDatasets, name) != kDatasets.end();
}

void write(Context& context, const Call& save) {
    context.database.run(
        "INSERT INTO datasets VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET attributes = ?3 WHERE attributes <> ?3",
        context.account, dataset_of(save), wire::encode(save.fields));
}

Reply claim(Context& context, const Call& call) {
    const std::string& device = context.batch.device;
    if (device.empty() || device.size() > kLongestDeviceText || call.fields.size() != 1 ||
        call.fields[0].first.size() > kLongestDeviceText || call.fields[0].second != device) {
        return Reply::failure(error::kMalformed);
    }
    write(context, call);
    context.database.run("UPDATE accounts SET owner_device = ?, last_upload = ? WHERE id = ?", device,
                         context.batch.sequence, context.account);
    return {};
}

}  // namespace

bool starts_with_upload(std::span<const Call> calls) {
    return calls.size() >= kCallsPerUpload &&
           std::ranges::equal(calls.first(kCallsPerUpload), kDatasets, [](const Call& call, std::string_view name) {
               return call.type == call::kEvent && call.key.starts_with(event::kSavePrefix) && dataset_of(call) == name;
           });
}

Reply upload(Context& context, std::span<const Call> saves) {
    {
        auto owned = context.database.query("SELECT last_upload FROM accounts WHERE id = ? AND owner_device = ?",
                                            context.account, context.batch.device);
        if (!owned.next()) return Reply::failure(error::kNotOwner);
        if (context.batch.sequence < owned.integer(0)) return Reply::failure(error::kStaleUpload);
    }
    for (const Call& save : saves) write(context, save);
    context.database.run("UPDATE accounts SET last_upload = ?, saved = ? WHERE id = ?", context.batch.sequence,
                         stored_time(context.caller.now), context.account);
    return {};
}

Reply save_dataset(Context& context, const Call& call) {
    if (dataset_of(call) == kDeviceRecord) return claim(context, call);
    return Reply::failure(is_dataset(dataset_of(call)) ? error::kIncompleteUpload : error::kUnknownCall);
}

Reply load_dataset(Context& context, const Call& call) {
    const std::string_view name = dataset_of(call);
    if (name != kDeviceRecord && !is_dataset(name)) return Reply::failure(error::kUnknownCall);

    Entry entry{std::string(name), std::nullopt};
    auto row =
        context.database.query("SELECT attributes FROM datasets WHERE account = ? AND name = ?", context.account, name);
    if (row.next()) {
        entry.map = wire::decode_fields(row.text(0));
        if (!entry.map) return Reply::failure(error::kInternal);
    }
    return {.data = {std::move(entry)}};
}

}  // namespace backend
