#include "platform/installer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

#ifdef Q_OS_WIN
#include <softpub.h>
#include <wincrypt.h>
#include <windows.h>
#include <wintrust.h>
#endif

namespace velmora::platform {
namespace {

#ifdef Q_OS_WIN
// The system's verdict on the embedded signature (chain to a trusted root, not revoked, file unchanged).
bool signatureIsValid(const std::wstring& path) {
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof(file);
    file.pcwszFilePath = path.c_str();
    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    data.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return status == ERROR_SUCCESS;
}

// The simple display name of the certificate that signed the file; empty when there is none.
QString signerName(const std::wstring& path) {
    HCERTSTORE store = nullptr;
    HCRYPTMSG message = nullptr;
    if (!CryptQueryObject(CERT_QUERY_OBJECT_FILE, path.c_str(), CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED,
                          CERT_QUERY_FORMAT_FLAG_BINARY, 0, nullptr, nullptr, nullptr, &store, &message,
                          nullptr))
        return {};
    QString name;
    DWORD size = 0;
    if (CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, nullptr, &size) && size > 0) {
        QByteArray buffer(int(size), Qt::Uninitialized);
        auto* signer = reinterpret_cast<CMSG_SIGNER_INFO*>(buffer.data());
        if (CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, signer, &size)) {
            CERT_INFO wanted{};
            wanted.Issuer = signer->Issuer;
            wanted.SerialNumber = signer->SerialNumber;
            PCCERT_CONTEXT certificate = CertFindCertificateInStore(
                store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0, CERT_FIND_SUBJECT_CERT, &wanted, nullptr);
            if (certificate) {
                wchar_t text[512] = {};
                if (CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, text, 512) > 1)
                    name = QString::fromWCharArray(text);
                CertFreeCertificateContext(certificate);
            }
        }
    }
    CryptMsgClose(message);
    CertCloseStore(store, 0);
    return name;
}
#endif

class SystemInstallerPlatform : public InstallerPlatform {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override {
        // The program is the file itself; the arguments go to it as they are, never through a shell.
        return QProcess::startDetached(program, arguments);
    }

    bool isTrusted(const QString& path, const InstallerTrust& trust) override {
#ifdef Q_OS_WIN
        if (trust.publisher.trimmed().isEmpty()) return false;
        const std::wstring native = path.toStdWString();
        return signatureIsValid(native) && signerName(native) == trust.publisher.trimmed();
#else
        if (!trust.sha256Hex || trust.sha256Hex->isEmpty()) return false;
        const std::optional<QByteArray> actual = sha256HexOfFile(path);
        return actual && *actual == trust.sha256Hex->trimmed().toLower();
#endif
    }
};

InstallerPlatform* g_currentInstaller = nullptr;

} // namespace

std::optional<QByteArray> sha256HexOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return std::nullopt;
    return hash.result().toHex();
}

InstallerPlatform& InstallerPlatform::current() {
    static SystemInstallerPlatform real;
    return g_currentInstaller ? *g_currentInstaller : real;
}

void InstallerPlatform::setCurrent(InstallerPlatform* platform) {
    g_currentInstaller = platform;
}

} // namespace velmora::platform
