#pragma once

// The sign-in screen's decisions, apart from its widgets: what each form refuses and with which text,
// what a refused invitation says, which tab and service the start address asks for, and how many
// background particles a window of a given width gets.

#include <QString>
#include <QUrl>

#include <optional>

namespace velmora::entry {

// The first problem of the sign-in form, as its error text; nothing when it may be sent. The texts
// are tested as typed: blanks are not empty.
[[nodiscard]] std::optional<QString> signInProblem(const QString& email, const QString& password);

// The first problem of the sign-up (and invitation) form. The password rules apply to the password
// as it is sent, trimmed of surrounding blanks, and so does the comparison with its confirmation.
[[nodiscard]] std::optional<QString> signUpProblem(const QString& email, const QString& password,
                                                   const QString& confirmation);

// What a refused invitation says: the three known codes have texts of their own; any other refusal
// shows the server's message, or the not-valid text without one.
[[nodiscard]] QString inviteErrorText(std::optional<qint64> errorCode, const QString& message);

// The service the start address's "signup" query asks the sign-up tab for ("ecommerce" or
// "whatsapp"); nothing for an address without it or with another value.
[[nodiscard]] std::optional<QString> signUpPreselection(const QUrl& startAddress);

// The background particles of a window of this width.
struct ParticleRanges {
    int count = 0;
    qreal maxRadius = 0;
    qreal maxSpeed = 0; // logical pixels per second on each axis
};
[[nodiscard]] ParticleRanges particleRangesFor(int windowWidth);

} // namespace velmora::entry
