#include "remote/http_response.h"

namespace kolo::qtquick {

QByteArray remoteReasonPhrase(int status) {
  switch (status) {
    case 201: return "Created";
    case 202: return "Accepted";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "OK";
  }
}

QByteArray httpResponseBytes(int status, const QByteArray& contentType, const QByteArray& body) {
  const QByteArray reason = remoteReasonPhrase(status);
  QByteArray bytes;
  bytes.reserve(160 + reason.size() + contentType.size() + body.size());
  bytes.append("HTTP/1.1 ").append(QByteArray::number(status)).append(' ').append(reason);
  bytes.append("\r\nContent-Type: ").append(contentType);
  bytes.append("\r\nContent-Length: ").append(QByteArray::number(body.size()));
  bytes.append("\r\nConnection: close\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n\r\n");
  bytes.append(body);
  return bytes;
}

}  // namespace kolo::qtquick
