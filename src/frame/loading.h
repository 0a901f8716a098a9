#pragma once

#include "kit/widgets.h"

// The screen between two scenes: a tip, and a gauge that trails the load.
class Scr_Loading : public Component {
public:
    struct TIPCLASS {
        std::string m_Title;
        std::string m_Dis;
    };
    // The tip that explains the elements, with its picture; the way to the editor always shows it.
    static constexpr int kEditorTip = 10;

    std::vector<TIPCLASS> m_TipList;
    std::array<Ref<Text>, 2> m_TipUIList;  // title and description
    Ref<Object> m_ProperTipImage;
    Ref<Image> m_LoadGuageImage;

protected:
    void OnStart() override;

private:
    Sequence LoadScene();
};

// The end of a run that cannot go on: a message and a way out.
class Scene_ExceptionCheck : public Component {
public:
    Ref<Text> m_ExceptionText;

    void GameQuit();

protected:
    void OnStart() override;
};
