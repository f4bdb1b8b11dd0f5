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

    reg::LSTATUS KeyExists(const std::u16string& path) override { return m_hive.KeyExists(path); }
    reg::LSTATUS CreateKey(const std::u16string& path) override { return m_hive.CreateKey(path); }
    reg::LSTATUS QueryValue(const std::u16string& key, const std::u16string& name,
                            Value& out) override {
        return m_hive.QueryValue(key, name, out);
    }
    reg::LSTATUS SetValue(const std::u16string& key, const Value& value) override {
        return m_hive.SetValue(key, value);
    }
    reg::LSTATUS ListKeys(std::vector<std::u16string>& paths) override {
        return m_hive.ListKeys(paths);
    }
    reg::LSTATUS ListValues(const std::u16string& key, std::vector<Value>& values) override {
        return m_hive.ListValues(key, values);
    }
    reg::LSTATUS Transaction(const std::function<reg::LSTATUS()>& apply) override {
        return m_hive.Transaction(apply);
    }

private:
    Hive& m_hive;
};
