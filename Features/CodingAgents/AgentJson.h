#pragma once

// Reading keys of a decoded log line by the type they must have: a value of
// any other JSON type reads as absent.

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace larkspire {

struct AgentJson {
    static std::optional<QString> string(const QJsonObject& object, QStringView key)
    {
        const QJsonValue value = object.value(key);
        return value.isString() ? std::optional(value.toString()) : std::nullopt;
    }
    static std::optional<QJsonObject> object(const QJsonObject& object, QStringView key)
    {
        const QJsonValue value = object.value(key);
        return value.isObject() ? std::optional(value.toObject()) : std::nullopt;
    }
    // An array holding anything but objects reads as absent.
    static std::optional<QList<QJsonObject>> objects(const QJsonObject& object, QStringView key)
    {
        const QJsonValue value = object.value(key);
        if (!value.isArray()) {
            return std::nullopt;
        }
        QList<QJsonObject> result;
        for (const QJsonValue element : value.toArray()) {
            if (!element.isObject()) {
                return std::nullopt;
            }
            result.append(element.toObject());
        }
        return result;
    }
    static std::optional<QStringList> strings(const QJsonObject& object, QStringView key)
    {
        const QJsonValue value = object.value(key);
        if (!value.isArray()) {
            return std::nullopt;
        }
        QStringList result;
        for (const QJsonValue element : value.toArray()) {
            if (!element.isString()) {
                return std::nullopt;
            }
            result.append(element.toString());
        }
        return result;
    }
    // Any number; true and false count as 1 and 0.
    static std::optional<double> number(const QJsonObject& object, QStringView key)
    {
        const QJsonValue value = object.value(key);
        if (value.isDouble()) {
            return value.toDouble();
        }
        if (value.isBool()) {
            return value.toBool() ? 1.0 : 0.0;
        }
        return std::nullopt;
    }
    static bool isTrue(const QJsonObject& object, QStringView key)
    {
        const QJsonValue value = object.value(key);
        return value.isBool() && value.toBool();
    }
};

} // namespace larkspire
