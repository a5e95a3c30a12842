// The rows of the output device choice and the status of a change.
#pragma once

#include <QAudioDevice>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace kolo::qtquick {

struct AudioOutputDescriptor {
  QByteArray id;
  QString description;
  int minimumSampleRate = 0;
  int maximumSampleRate = 0;
  int minimumChannelCount = 0;
  int maximumChannelCount = 0;
};

AudioOutputDescriptor describeAudioOutput(const QAudioDevice& device);

struct AudioOutputOptions {
  QString id;  // trimmed
  QString name;
  QVariantList rows;
};

// "System Default" first, then every device, then "Saved output
// unavailable" when the saved id names none of them.
AudioOutputOptions buildAudioOutputOptions(const QString& savedId, const QList<AudioOutputDescriptor>& devices,
                                           const std::optional<AudioOutputDescriptor>& systemDefault);

struct AudioOutputChange {
  bool changed = false;
  QString id;  // trimmed
  QString message;
};

AudioOutputChange audioOutputChangeMessage(const QString& currentId, const QString& requestedId,
                                           const QString& currentName);

}  // namespace kolo::qtquick
