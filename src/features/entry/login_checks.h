#pragma once

// The sign-in screen's decisions, apart from its widgets: what each form refuses and with which text,
// what a refused invitation says, which tab and service the start address asks for, and how many
// background particles a window of a given width gets.

#include "core/checked.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace velmora::entry {

// What a sign-in or a sign-up sends: the address and the password, trimmed of surrounding blanks.
struct Credentials {
    QString email;
    QString password;
    friend bool operator==(const Credentials&, const Credentials&) = default;
};

// What the sign-in form sends, or its first problem on its field ("signInEmail", "signInPassword").
// The texts are tested as typed: blanks are not empty.
[[nodiscard]] Checked<Credentials> checkSignIn(const QString& email, const QString& password);

// What the sign-up (and invitation) form sends, or its first problem on its field ("signUpEmail",
// "signUpPassword", "confirmPassword"). The password rules apply to the password as it is sent, trimmed
// of surrounding blanks, and so does the comparison with its confirmation.
[[nodiscard]] Checked<Credentials> checkSignUp(const QString& email, const QString& password,
                                               const QString& confirmation);

// What a refused invitation says: the three known codes have texts of their own; any other refusal
// shows the server's message, or the not-valid text without one.
[[nodiscard]] QString inviteErrorText(std::optional<qint64> errorCode, const QString& message);

// The start address among the command line's arguments (the program's name first): the first that is an
// address with a query, whole ("velmora://open?signup=messaging") or a route of the dashboard
// ("/invite?token=…"); none without one.
[[nodiscard]] QUrl startAddressIn(const QStringList& arguments);

// The route that takes the invitation the start address carries ("/invite?token=…", the query as it
// came): its path is "/invite"; nothing for another address.
[[nodiscard]] std::optional<QString> invitationRoute(const QUrl& startAddress);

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
