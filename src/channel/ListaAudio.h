#pragma once
// The recordings of a measuring point: MP3 files in the point's folder named after the moment
// their recording started (YYMMDD_HHMMSS), and the list that shows them by that date and time.
#include <QAbstractListModel>
#include <QString>

#include <vector>

namespace koru {

// The name of a new recording in pasta for the moment dia: its stem YYMMDD_HHMMSS and ".MP3".
// A name already present in the folder (in any case) steps the moment one second forward until
// the name is free, so no recording replaces another.
QString NomeGravacao(const QString& pasta, double dia);

// The moment a recording's file name stands for: true, with its day number, when the name
// begins with a stem YYMMDD_HHMMSS that is a real date and time (years 2000 to 2099).
bool DataDaGravacao(const QString& nome, double& dia);

// The list of a folder's recordings: its ".mp3" files (extension in any case) whose names are
// recording stems, sorted by name, each shown as its date and time in the system's format.
// Every row keeps its file, so playing a row never rebuilds the name from the shown text.
class TListaAudio : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int ArquivoRole = Qt::UserRole + 1;  // full path of the row's file

    using QAbstractListModel::QAbstractListModel;

    // Reads the folder again; returns the number of recordings listed (0 for a missing folder).
    int carrega(const QString& pasta);
    void limpa();

    QString pasta() const { return m_pasta; }
    // Full path of row's file (empty for a row that does not exist).
    QString arquivo(int linha) const;
    QString texto(int linha) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct TGravacao {
        QString nome;   // file name in the folder
        QString texto;  // shown date and time
    };
    QString m_pasta;
    std::vector<TGravacao> m_linhas;
};

} // namespace koru
