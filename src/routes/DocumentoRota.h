#pragma once
// The route document (".ROTA8"): a JSON array with one object per point in route order,
// {"Arquivo", "Lido", "Alarme", "Index", "Valor"}, and the paths a point leads to.
//
// Reading: each key of an object is read on its own; a missing or mistyped "Lido", "Alarme",
// "Index" or "Valor" reads as unread, 0, 0 and the empty text, an "Alarme" outside 0..3 as 0.
// An object without a text "Arquivo" is no point and is skipped.
//
// Changing: every change reads the document again, changes it and writes it back whole,
// atomically; a document that does not parse is never written over.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace koru {

inline constexpr int AlarmeMaximoRota = 3;

struct TPontoRota {
    QString Arquivo;
    bool Lido = false;
    int Alarme = 0;
    int Index = 0;
    QString Valor;
};

// The points of a document's bytes; false with erro when they are no JSON array.
bool LePontosRota(const QByteArray& bytes, std::vector<TPontoRota>* pontos, QString* erro = nullptr);
// The same from a file.
bool LeRota(const QString& nome, std::vector<TPontoRota>* pontos, QString* erro = nullptr);

// The editor's document: one unread point per entry (paths relative to the base folder, any
// separator), "Index" counting up whenever the folder differs from the previous point's.
QByteArray DocumentoRotaNovo(const QStringList& arquivos);
bool SalvaRotaNova(const QString& nome, const QStringList& arquivos, QString* erro = nullptr);

// ---- Changes of an existing document --------------------------------------------------------

enum class TAlteracaoRota {
    Feita,       // changed and saved
    NaoAchado,   // no object to change: the file is as it was
    Erro,        // missing, unreadable or unwritable document: the file is as it was
};

// Sets "Lido", "Alarme" and "Valor" of the first object whose "Arquivo" is arquivo.
TAlteracaoRota MarcaLeituraRota(const QString& nome, const QString& arquivo, bool lido, int alarme,
                                const QString& valor, QString* erro = nullptr);
// "Lido" true and "Alarme" 0 for every object whose "Arquivo" is among arquivos.
TAlteracaoRota JustificaRota(const QString& nome, const QSet<QString>& arquivos, QString* erro = nullptr);
// "Lido" false and "Alarme" 0 for every object; "Valor" stays.
TAlteracaoRota ZeraRota(const QString& nome, QString* erro = nullptr);
// "Index" of every object whose "Arquivo" has an entry.
TAlteracaoRota RenumeraRota(const QString& nome, const QHash<QString, int>& indices, QString* erro = nullptr);

// True when the first point of the document whose "Arquivo" is arquivo was read with an alarm
// state: a new reading of it asks before it replaces the old one.
bool PontoLidoComAlarme(const QString& nome, const QString& arquivo);

// ---- Paths -----------------------------------------------------------------------------------

// A point's path as documents store it: relative to base with '\' separators, a trailing
// ".CFG9" (any case) removed. An absolute path outside base is given as it stands.
QString ArquivoDoPonto(const QString& base, const QString& caminho);
// The point's configuration: base + arquivo, + ".CFG9" unless it already ends so, with any case
// of the extension found on disk. Empty when the path leaves base.
QString CaminhoConfigPonto(const QString& base, const QString& arquivo);
// The point's photo: base + arquivo less a trailing ".CFG9" + ".jpg", any case of extension
// found on disk. Empty when the path leaves base.
QString CaminhoFotoPonto(const QString& base, const QString& arquivo);

} // namespace koru
