/*
 * Holds one process-wide atomic flag, false at start, that separate calls set, read and clear, so
 * threads can share it without a lock.
 */
#include "framework/certificate_policy.h"

#include <atomic>

namespace Corvane::Common {
namespace {

std::atomic<bool> gValidCertificatesRequired{false};

}  // namespace

void CertificatePolicy::RequireValidCertificates() {
    gValidCertificatesRequired.store(true);
}

bool CertificatePolicy::ValidCertificatesRequired() {
    return gValidCertificatesRequired.load();
}

void CertificatePolicy::Reset() {
    gValidCertificatesRequired.store(false);
}

}  // namespace Corvane::Common
