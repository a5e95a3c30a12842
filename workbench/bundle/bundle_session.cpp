#include "bundle/bundle_session.h"

BundleSession::BundleSession(CdgFrameProvider* frames, QObject* parent) : QObject(parent), frames_(frames) {}
