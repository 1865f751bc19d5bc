#include "Core/Data/ClipboardSecretGuard.h"

#include "Core/Data/ClipboardNormalization.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

struct GuardCase {
    const char* name;
    QString text;
    std::optional<QString> pattern;
};

class ClipboardSecretGuardCases : public ::testing::TestWithParam<GuardCase> { };

TEST_P(ClipboardSecretGuardCases, FindTheFirstPatternThatMatches)
{
    const auto finding = ClipboardSecretGuard().finding(GetParam().text);
    EXPECT_EQ(finding ? std::optional(finding->patternIdentifier) : std::nullopt, GetParam().pattern);
}

const QString jwt
    = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U");

INSTANTIATE_TEST_SUITE_P(Texts, ClipboardSecretGuardCases,
    ::testing::Values(GuardCase {"blank", QStringLiteral(" \n\t "), std::nullopt},
        GuardCase {"prose", QStringLiteral("Meet me at the station at five."), std::nullopt},
        GuardCase {"pemAndJwt", QStringLiteral("-----BEGIN OPENSSH PRIVATE KEY-----\n") + jwt,
            QStringLiteral("pem_private_key")},
        GuardCase {"bearerJwt", QStringLiteral("Authorization: Bearer ") + jwt, QStringLiteral("jwt")},
        GuardCase {"bearer", QStringLiteral("bearer abcdefghijklmnopqrstuvwxyz"), QStringLiteral("bearer_token")},
        GuardCase {"github", QStringLiteral("ghp_abcdefghijklmnopqrstuvwxyz0123"), QStringLiteral("github_token")},
        GuardCase {"aws", QStringLiteral("AKIAIOSFODNN7EXAMPLE"), QStringLiteral("aws_access_key")},
        GuardCase {"aws15", QStringLiteral("AKIAIOSFODNN7EXAMPL"), std::nullopt},
        GuardCase {"aws17", QStringLiteral("AKIAIOSFODNN7EXAMPLEX"), std::nullopt},
        GuardCase {"stripe", QStringLiteral("sk_live_abcdefghijklmnop1234"), QStringLiteral("stripe_key")},
        GuardCase {"anthropic", QStringLiteral("sk-ant-api03-abcdefghijklmnopqrstuv"), QStringLiteral("anthropic_key")},
        GuardCase {"openai", QStringLiteral("sk-proj-abcdefghijklmnopqrstuvwx"), QStringLiteral("openai_key")},
        GuardCase {"awsSecret", QStringLiteral("aws_secret_access_key = \"wJalrXUtnFEMI/K7MDENG\""),
            QStringLiteral("aws_secret_key")},
        GuardCase {"password11", QStringLiteral("password: abcdefghijk"), std::nullopt},
        GuardCase {"password12", QStringLiteral("password: abcdefghijkl"), QStringLiteral("labeled_credential")},
        GuardCase {
            "apiKeyQuoted", QStringLiteral("\"api-key\": \"abcdefghijkl\""), QStringLiteral("labeled_credential")},
        GuardCase {"joinedLabel", QStringLiteral("mypassword: abcdefghijkl"), std::nullopt},
        GuardCase {"plural", QStringLiteral("credentials: abcdefghijkl"), std::nullopt},
        GuardCase {"random31", QStringLiteral("Xk9pQ2mZ7vR4tL8wN3bY6cJ1hF5gD0s"), std::nullopt},
        GuardCase {
            "random32", QStringLiteral("Xk9pQ2mZ7vR4tL8wN3bY6cJ1hF5gD0sA"), QStringLiteral("high_entropy_token")},
        GuardCase {"lettersOnly", QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN"), std::nullopt},
        GuardCase {
            "uniformHex", QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("high_entropy_token")},
        GuardCase {"skewedHex", QStringLiteral("0123456789abcdef0123456789abcdee"), std::nullopt},
        GuardCase {"laterCandidate",
            QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa then Xk9pQ2mZ7vR4tL8wN3bY6cJ1hF5gD0sA"),
            QStringLiteral("high_entropy_token")}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ClipboardSecretGuard, CarriesTheGivenFingerprintOrThatOfTheNormalisedText)
{
    const ClipboardSecretGuard guard;
    const QString key = QStringLiteral("AKIAIOSFODNN7EXAMPLE");
    EXPECT_EQ(guard.finding(key, QStringLiteral("given"))->fingerprint, QStringLiteral("given"));
    EXPECT_EQ(guard.finding(QStringLiteral("\r\n") + key + QStringLiteral("\n\n"))->fingerprint,
        ClipboardNormalization::sha256Hex(key));
    EXPECT_EQ(guard.finding(key)->type, QStringLiteral("awsAccessKey"));
}

} // namespace
} // namespace larkspire
