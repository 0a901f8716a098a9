#pragma once

#include <string_view>

// What the shops say when they cannot hand something over.
namespace refusal {

inline constexpr std::string_view kTooDear = "재화가 부족합니다";
inline constexpr std::string_view kBagFull = "인벤토리 공간이 부족합니다.";
inline constexpr std::string_view kNoStatsSpent = "스탯을 초기화할 수 없습니다.";
inline constexpr std::string_view kNoSpecialBox = "스페셜 상자 보유량을 확인하세요.";

}  // namespace refusal
