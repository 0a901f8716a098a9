// An account's cloud copy: six datasets, and a seventh that names the one device which may write them.
#include "backend/handlers.h"
#include "backend/wire.h"

namespace backend {
namespace {

constexpr std::string_view kDeviceRecord = "PLAYER";
constexpr std::array<std::string_view, kCallsPerUpload> kDatasets = {"DATASET1", "DATASET2", "DATASET3",
                                                                     "DATASET4", "DATASET5", "DATASET6"};
constexpr std::size_t kLongestDeviceText = 128;
// A veteran with full bags saves about 75 KB in all, nearly all of it in DATASET1: these leave room to grow.
constexpr std::size_t kMaxDatasetBytes = 256 << 10;
constexpr std::size_t kMaxUploadBytes = 512 << 10;

// What follows "SAVE_" or "LOAD_".
std::string_view dataset_of(const Call& call) {
    return std::string_view(call.key).substr(std::string_view(event::kSavePrefix).size());
}

bool is_dataset(std::string_view name) {
    return std::ranges::find(kDatasets, name) != kDatasets.end();
}

void write(Context& context, std::string_view name, const std::string& attributes) {
    context.database.run(
        "INSERT INTO datasets VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET attributes = ?3 WHERE attributes <> ?3",
        context.account, name, attributes);
}

Reply claim(Context& context, const Call& call) {
    const std::string& device = context.batch.device;
    if (device.empty() || device.size() > kLongestDeviceText || call.fields.size() != 1 ||
        call.fields[0].first.size() > kLongestDeviceText || call.fields[0].second != device) {
        return Reply::failure(error::kMalformed);
    }
    write(context, dataset_of(call), wire::encode(call.fields));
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
    // Metered by the texts that the saves carry, and before any is encoded, so that a refusal costs little. Their
    // encoding is longer still, so one too large for any rate is refused as that.
    std::size_t carried = 0;
    for (const Call& save : saves) {
        for (const auto& [name, value] : save.fields) carried += name.size() + value.size();
    }
    const int pieces = static_cast<int>((std::min(carried, kMaxUploadBytes) + kUploadPiece - 1) / kUploadPiece);
    const std::string account = player_id(context.account);
    Throttle& rate = context.throttles.upload_accounts;
    if (carried <= kMaxUploadBytes && !rate.allows(account, context.caller.now, pieces)) {
        return Reply::failure(error::kThrottled);
    }
    std::vector<std::string> attributes;
    std::size_t bytes = 0;
    for (const Call& save : saves) {
        bytes += attributes.emplace_back(wire::encode(save.fields)).size();
        if (attributes.back().size() > kMaxDatasetBytes) return Reply::failure(error::kTooLarge);
    }
    if (bytes > kMaxUploadBytes) return Reply::failure(error::kTooLarge);
    rate.take(account, context.caller.now, pieces);
    for (std::size_t n = 0; n < saves.size(); ++n) write(context, dataset_of(saves[n]), attributes[n]);
    context.dataset_bytes.clear();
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

    if (const auto known = context.dataset_bytes.find(name);
        known != context.dataset_bytes.end() && known->second > context.reply_room) {
        return Reply::failure(error::kTooLarge);
    }
    Entry entry{std::string(name), std::nullopt};
    auto row =
        context.database.query("SELECT attributes FROM datasets WHERE account = ? AND name = ?", context.account, name);
    if (row.next()) {
        // Measured before it is decoded, so that a batch of loads costs no more than its reply can hold.
        const std::string attributes = row.text(0);
        context.dataset_bytes.insert_or_assign(std::string(name), attributes.size());
        if (attributes.size() > context.reply_room) return Reply::failure(error::kTooLarge);
        entry.map = wire::decode_fields(attributes);
        if (!entry.map) return Reply::failure(error::kInternal);
    }
    return {.data = {std::move(entry)}};
}

}  // namespace backend
