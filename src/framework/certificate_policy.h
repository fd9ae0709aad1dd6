// How the game's HTTPS requests judge a server certificate. The application installs the rule at
// start-up; the network layer reads it before each request and may do so from a networking thread.
#pragma once

namespace Corvane::Common {

class CertificatePolicy {
public:
    // Installs the rule: a server certificate is accepted only when the standard validation reports
    // no error at all (trusted chain, matching host name, valid dates). Installing it again changes
    // nothing; nothing uninstalls it, so a restarted application finds it in place.
    static void RequireValidCertificates();

    // True once the rule is installed. The network layer then turns on peer and host
    // verification and fails a request on any reported error; it never relaxes either check.
    static bool ValidCertificatesRequired();

    // Tests only: back to the state of a fresh process.
    static void Reset();
};

}  // namespace Corvane::Common
