// The bytes of one HTTP/1.1 response of the singer request server.
#pragma once

#include <QByteArray>

namespace kolo::qtquick {

// The reason phrase of a status; codes without their own phrase get "OK".
QByteArray remoteReasonPhrase(int status);

// Status line, Content-Type, Content-Length, Connection: close,
// Cache-Control: no-store and X-Content-Type-Options: nosniff, then the body.
QByteArray httpResponseBytes(int status, const QByteArray& contentType, const QByteArray& body);

}  // namespace kolo::qtquick
