#pragma once

#include "engine/gfx/sprite.h"

// The numbers that float up from a hit. They come from a fixed pool, and a unit shows only its newest few.
class Scr_FontManager : public Component {
public:
    enum class FontStyle { Miss, Skill, Critical, Heal, NumOf };

    static inline Ref<Scr_FontManager> S;

    // 0 reads "miss" and -1 "block".
    void UseFontManager(std::int64_t amount, FontStyle style, Ref<Object> target);

protected:
    void OnCreate() override { S = this; }
    void OnStart() override { CreatePoolList(); }

private:
    struct FontState {
        Ref<WorldText> _Font;
        Ref<Object> _trans;
    };
    static constexpr int p_PoolCount = 100;

    void CreatePoolList();
    void FontOverLapCheck(Ref<Object> target);
    int ReturnFontIndex();
    void Retire(int entry);

    int p_PoolIndex = 0;
    std::vector<FontState> m_FontPoolList;
    std::vector<int> m_TransRecordList;  // the entries now showing, oldest first
};
