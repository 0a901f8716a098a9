#pragma once

#include <gtest/gtest.h>

#include "engine/store/store.h"
#include "frame/model/save_data.h"

// A test of rules that starts with the save model's defaults and no store, and leaves them so.
class FreshSave : public testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override {
        store().close();
        SaveModel::Reset();
    }
};
