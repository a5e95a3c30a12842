#include "theme/theme_catalogue.h"

#include "media/regular_file.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtGlobal>

#include <algorithm>

namespace kolo::qtquick {
namespace {

constexpr qint64 maximumPresetFileBytes = 1024 * 1024;
const QString customId = QStringLiteral("custom");

void acceptPreset(QJsonObject& catalogue, const QJsonObject& preset, const QString& fallbackId) {
  const QJsonValue idValue = preset.value(QStringLiteral("id"));
  const QString id = (idValue.isString() ? idValue.toString() : fallbackId).trimmed();
  if (!isUserThemePresetId(id) || !preset.value(QStringLiteral("skin")).isObject()) return;
  catalogue.insert(id, preset);
}

void mergePresetFile(QJsonObject& catalogue, const QString& path) {
  // Opened without following links or blocking, so a FIFO or a link to a
  // device cannot stall start-up or fill memory.
  const auto file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file || file->size() > static_cast<uint64_t>(maximumPresetFileBytes)) return;
  const auto bytes = file->readAll(maximumPresetFileBytes);
  if (!bytes) return;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(*bytes));
  if (!document.isObject()) return;
  const QJsonObject object = document.object();
  if (object.value(QStringLiteral("schema")) == QStringLiteral("kolo.theme.preset")) {
    const QString fileName = QFileInfo(path).fileName();
    acceptPreset(catalogue, object, fileName.left(fileName.indexOf(QLatin1Char('.'))));
    return;
  }
  for (auto member = object.begin(); member != object.end(); ++member) {
    if (member.value().isObject()) acceptPreset(catalogue, member.value().toObject(), member.key());
  }
}

[[noreturn]] void failBundledPresets(const char* message) { qFatal("%s", message); }

QJsonObject loadBuiltInThemePresets() {
  QFile resource(QStringLiteral(":/themes/presets.json"));
  if (!resource.open(QIODevice::ReadOnly)) failBundledPresets("Cannot open bundled Theme presets");
  const QJsonDocument document = QJsonDocument::fromJson(resource.readAll());
  if (!document.isObject() || !document.object().contains(QStringLiteral("default"))) {
    failBundledPresets("Invalid bundled Theme presets");
  }
  QStringList folders;
  for (const auto location : {QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation}) {
    const QString folder = QStandardPaths::writableLocation(location);
    if (!folder.isEmpty() && !folders.contains(folder)) folders.append(folder);
  }
  return mergeUserThemePresets(document.object(), folders);
}

QVariantList optionRows(std::initializer_list<std::pair<const char*, const char*>> rows) {
  QVariantList list;
  for (const auto& [id, title] : rows)
    list.append(optionRow(QLatin1String(id), QLatin1String(title)));
  return list;
}

}  // namespace

bool isUserThemePresetId(const QString& id) {
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_-]{0,63}$"));
  return pattern.match(id).hasMatch();
}

QJsonObject mergeUserThemePresets(QJsonObject catalogue, const QStringList& userFolders) {
  for (const QString& folder : userFolders) {
    QDirIterator walk(folder + QStringLiteral("/themes"), {QStringLiteral("*.json")},
                      QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
      mergePresetFile(catalogue, walk.next());
    }
  }
  return catalogue;
}

QStringList orderThemePresetIds(const QJsonObject& catalogue) {
  static const QStringList preferred{
      "default",   "winamp",   "fifties",        "cassette",  "knightRider", "knightRiderSteel",
      "miamiVice", "simpsons", "strangerThings", "lcars",     "starTrek",    "matrix",
      "windowsXP", "windows7", "windows10",      "windows11", "macAqua",     "midnight",
      "stage",     "graphite", "ocean",          "sunset",    "monochrome"};
  QStringList ids;
  for (const QString& id : preferred) {
    if (catalogue.contains(id) && !ids.contains(id)) ids.append(id);
  }
  QStringList others = catalogue.keys();
  std::stable_sort(others.begin(), others.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  for (const QString& id : others) {
    if (id != customId && !ids.contains(id)) ids.append(id);
  }
  ids.append(customId);
  return ids;
}

const QJsonObject& builtInThemePresets() {
  static const QJsonObject catalogue = loadBuiltInThemePresets();
  return catalogue;
}

const QStringList& themePresetIds() {
  static const QStringList ids = orderThemePresetIds(builtInThemePresets());
  return ids;
}

const QStringList& chromePresetIds() {
  static const QStringList ids{"system", "fifties",  "starTrek",  "aqua",     "eighties", "anime",
                               "matrix", "cassette", "windowsXP", "midnight", "graphite"};
  return ids;
}

const QStringList& chromeTrimIds() {
  static const QStringList ids{"automatic", "chrome", "cream", "gold", "turquoise", "cherry"};
  return ids;
}

const QStringList& chromeTextureIds() {
  static const QStringList ids{"automatic",       "none",         "softGloss",    "enamel",
                               "pinstripe",       "midnightMist", "graphiteDust", "micaNoise",
                               "brushedMetal",    "neonGrain",    "celGloss",     "phosphorLines",
                               "cassetteGrooves", "distressed"};
  return ids;
}

QVariantMap optionRow(const QString& id, const QString& title) {
  return {{QStringLiteral("id"), id}, {QStringLiteral("title"), title}};
}

QVariantList chromePresetOptionRows() {
  return optionRows({{"system", "System"},
                     {"fifties", "Atomic"},
                     {"starTrek", "Star Trek"},
                     {"aqua", "Aqua"},
                     {"eighties", "Cassette"},
                     {"anime", "Anime"},
                     {"matrix", "Matrix"},
                     {"cassette", "Grunge"}});
}

QVariantList chromeTextureOptionRows() {
  return optionRows({{"none", "None"},
                     {"automatic", "Auto"},
                     {"softGloss", "Soft Gloss"},
                     {"enamel", "Enamel"},
                     {"pinstripe", "Pinstripe"},
                     {"midnightMist", "Midnight Mist"},
                     {"graphiteDust", "Graphite Dust"},
                     {"micaNoise", "Mica"},
                     {"brushedMetal", "Brushed"},
                     {"neonGrain", "Neon Grain"},
                     {"celGloss", "Cel Gloss"},
                     {"phosphorLines", "Phosphor"},
                     {"cassetteGrooves", "Cassette"},
                     {"distressed", "Distressed"}});
}

QVariantList chromeTrimOptionRows() {
  return optionRows({{"automatic", "Auto"},
                     {"chrome", "Chrome"},
                     {"cream", "Cream"},
                     {"gold", "Gold"},
                     {"turquoise", "Turquoise"},
                     {"cherry", "Cherry"}});
}

void loadBuiltInInterFont() {
  const int id =
      QFontDatabase::addApplicationFont(QStringLiteral(":/typography/InterVariable.ttf"));
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) {
    qWarning("Bundled Inter font could not be loaded; retaining the Windows system font.");
    return;
  }
  QFont font = QGuiApplication::font();
  const QString preferred = QStringLiteral("Inter Variable");
  font.setFamily(families.contains(preferred) ? preferred : families.first());
  QGuiApplication::setFont(font);
}

}  // namespace kolo::qtquick
