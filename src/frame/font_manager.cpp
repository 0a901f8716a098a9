/*
 * Floats numbers over units, using a ring of texts made once at the start. A request first trims
 * the older numbers of its target, then takes the next entry of the ring, and ends in a chain of
 * tweens whose last step retires that entry. Retire alone takes entries off the list of those
 * showing, which keeps the list and the visible texts in step.
 */
#include "frame/font_manager.h"

#include "engine/core/tween.h"
#include "frame/model/save_data.h"

namespace {

constexpr std::array kStyleColors = {colors::kWhite, colors::kYellow, colors::kRed, colors::kGreen};
constexpr int kMostKept = 3;
constexpr float kTextSize = 24;
constexpr int kAboveEverything = 1000;

}  // namespace

void Scr_FontManager::CreatePoolList() {
    for (int i = 0; i < p_PoolCount; ++i) {
        auto& text = object().add_child("number").add<WorldText>(kTextSize, kAboveEverything);
        text.align.y = 3.2f;  // a unit's position is its feet; this lifts the text to its head
        text.hide();
        m_FontPoolList.push_back({text});
    }
}

int Scr_FontManager::ReturnFontIndex() {
    return p_PoolIndex = (p_PoolIndex + 1) % p_PoolCount;
}

void Scr_FontManager::Retire(int entry) {
    Object& text = m_FontPoolList.at(entry)._Font->object();
    if (!text.is_shown()) return;
    // The tweens must stop before the entry is used again, or the old chain would go on moving the
    // new number and retire it early.
    tween::stop_all(text);
    text.hide();
    std::erase(m_TransRecordList, entry);
}

// The walk runs from the newest entry to the oldest, so an erase in Retire shifts only entries
// already visited. Three older numbers stay, and the one about to be added makes four.
void Scr_FontManager::FontOverLapCheck(Ref<Object> target) {
    int newer = 0;
    for (auto i = std::ssize(m_TransRecordList); i-- > 0;) {
        const int entry = m_TransRecordList[i];
        if (m_FontPoolList[entry]._trans == target && ++newer > kMostKept) Retire(entry);
    }
}

void Scr_FontManager::UseFontManager(std::int64_t amount, FontStyle style, Ref<Object> target) {
    if (SaveModel::s_Option_ShowDamageFont_Check != 1 || !target) return;
    FontOverLapCheck(target);
    const int entry = ReturnFontIndex();
    // After a full round of the ring this entry may still be showing for another unit, so it is
    // freed first.
    Retire(entry);
    m_FontPoolList[entry]._trans = target;
    m_TransRecordList.push_back(entry);

    WorldText& text = *m_FontPoolList[entry]._Font;
    text.set_text(SaveModel::GetDamageFontText(amount));
    text.color = kStyleColors.at(index_of(style));
    Object& number = text.object();
    // The position is taken once, so the number does not follow a unit that walks on.
    number.set_world_position(target->world_position());
    number.scale = Vec2(1);
    number.show();
    tween::scale(number, 1.5f, 0.1f).then([this, &number, entry] {
        tween::scale(number, 1, 0.2f).then([this, &number, entry] {
            tween::move(number, number.position + Vec3(0, 0.5f, 0), 1).then([this, entry] { Retire(entry); });
        });
    });
}
