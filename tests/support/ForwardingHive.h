#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Hive.h"

// A hive that hands every call to another, for a test that changes one answer of a store (it
// overrides that call) or needs a store that gives no second connection: Reopen is not handed on.
class ForwardingHive : public Hive {
public:
    explicit ForwardingHive(Hive& hive) : m_hive(hive) {}

    LSTATUS KeyExists(const std::u16string& path) override { return m_hive.KeyExists(path); }
    LSTATUS CreateKey(const std::u16string& path) override { return m_hive.CreateKey(path); }
    LSTATUS QueryValue(const std::u16string& key, const std::u16string& name, Value& out) override {
        return m_hive.QueryValue(key, name, out);
    }
    LSTATUS SetValue(const std::u16string& key, const Value& value) override {
        return m_hive.SetValue(key, value);
    }
    LSTATUS ListKeys(std::vector<std::u16string>& paths) override { return m_hive.ListKeys(paths); }
    LSTATUS ListValues(const std::u16string& key, std::vector<Value>& values) override {
        return m_hive.ListValues(key, values);
    }
    LSTATUS Transaction(const std::function<LSTATUS()>& apply) override {
        return m_hive.Transaction(apply);
    }

private:
    Hive& m_hive;
};
