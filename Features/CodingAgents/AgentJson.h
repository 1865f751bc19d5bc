#pragma once

// Reading keys of a log line by the type they must have: a value of any
// other JSON type reads as absent.

#include "AgentJsonLine.h"

#include <QStringList>

#include <optional>

namespace larkspire {

struct AgentJson {
    static std::optional<QString> string(const AgentJsonObject& object, QStringView key)
    {
        const AgentJsonValue value = object.value(key);
        return value.isString() ? std::optional(value.toString()) : std::nullopt;
    }
    // Whether the key holds exactly that string.
    static bool stringIs(const AgentJsonObject& object, QStringView key, QStringView expected)
    {
        return object.value(key).isString(expected);
    }
    static std::optional<AgentJsonObject> object(const AgentJsonObject& object, QStringView key)
    {
        const AgentJsonValue value = object.value(key);
        return value.isObject() ? std::optional(value.toObject()) : std::nullopt;
    }
    // An array holding anything but objects reads as absent.
    static std::optional<QList<AgentJsonObject>> objects(const AgentJsonObject& object, QStringView key)
    {
        const AgentJsonValue value = object.value(key);
        if (!value.isArray()) {
            return std::nullopt;
        }
        QList<AgentJsonObject> result;
        for (const AgentJsonValue element : value.toArray()) {
            if (!element.isObject()) {
                return std::nullopt;
            }
            result.append(element.toObject());
        }
        return result;
    }
    static std::optional<QStringList> strings(const AgentJsonObject& object, QStringView key)
    {
        const AgentJsonValue value = object.value(key);
        if (!value.isArray()) {
            return std::nullopt;
        }
        QStringList result;
        for (const AgentJsonValue element : value.toArray()) {
            if (!element.isString()) {
                return std::nullopt;
            }
            result.append(element.toString());
        }
        return result;
    }
    // Any number; true and false count as 1 and 0.
    static std::optional<double> number(const AgentJsonObject& object, QStringView key)
    {
        const AgentJsonValue value = object.value(key);
        if (value.isDouble()) {
            return value.toDouble();
        }
        if (value.isBool()) {
            return value.toBool() ? 1.0 : 0.0;
        }
        return std::nullopt;
    }
    static bool isTrue(const AgentJsonObject& object, QStringView key)
    {
        const AgentJsonValue value = object.value(key);
        return value.isBool() && value.toBool();
    }
};

} // namespace larkspire
