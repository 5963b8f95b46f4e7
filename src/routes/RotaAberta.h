#pragma once
// The route open in the runner, without a window: its document, its tree, its counters, its
// current point and its log, and the operations that change them together (open, close,
// justify, reset, move a machine, the update after a save). A change of the document is
// written first; the tree follows only when the document was saved, so that both always agree.
#include "routes/ArvoreRota.h"
#include "routes/LogRota.h"

#include <QPersistentModelIndex>
#include <QSet>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace koru {

enum class TResultadoRota {
    Inalterada,   // nothing to change (no point, no reading, no such object)
    Atualizada,   // document, tree and log updated
    ErroRota,     // the document could not be written: document and tree as they were
    ErroLog,      // document and tree updated, the log could not be written
};

class TRotaAberta {
public:
    explicit TRotaAberta(const QString& base = {}) : m_base(base) {}

    void setBase(const QString& base) { m_base = base; }
    const QString& Base() const { return m_base; }
    // Whether the log file is marked hidden ("Esconder Sub-Pastas").
    void setLogOculto(bool oculto) { m_logOculto = oculto; }

    QStandardItemModel& Arvore() { return m_arvore; }
    const QStandardItemModel& Arvore() const { return m_arvore; }
    TLogRota& Log() { return m_log; }
    const TLogRota& Log() const { return m_log; }
    const QString& NomeArquivoRota() const { return m_nome; }
    bool Aberta() const { return !m_nome.isEmpty(); }
    // The distinct "Arquivo" texts in document order.
    const QStringList& DirListaMaquinas() const { return m_dirLista; }
    TContagemRota Contagem() const { return {m_total, m_lidos}; }

    // Opens a route document; false with erro when it cannot be read (the open route stays).
    // The log beside it is loaded, or starts empty; an unreadable one is set aside (its new name
    // in logSeparado, the reason in erroLog).
    bool AbreRota(const QString& nome, QString* erro = nullptr, QString* erroLog = nullptr,
                  QString* logSeparado = nullptr);
    void Fecha();

    // The point opened or measured last from the runner (null when none).
    QStandardItem* PontoAtual() const;
    void setPontoAtual(QStandardItem* item);
    // The configuration and photo files of a point; empty when its path leaves the base folder.
    QString ConfigDoPonto(const QStandardItem* item) const;
    QString FotoDoPonto(const QStandardItem* item) const;
    // True when nomeConfig is the current point's configuration.
    bool EhConfigDoPontoAtual(const QString& nomeConfig) const;

    // Marks item's machine justified (read, no alarm). Returns the points marked; empty when
    // there were none or the document could not be written (erro tells why).
    QList<QStandardItem*> Justifica(QStandardItem* item, QString* erro = nullptr);
    // Every point unread, without alarm; values kept.
    bool Zera(QString* erro = nullptr);
    // Moves item among its siblings and numbers the machines again; when the document cannot be
    // written the item goes back. False when nothing moved.
    bool Move(QStandardItem* item, bool cima, QString* erro = nullptr);

    // Told after every change of the log: a route opened or closed, a reading logged.
    void ObservaLog(std::function<void()> aviso) { m_avisosLog.push_back(std::move(aviso)); }

    // Before the save: whether to ask before the current point's reading is replaced.
    bool PerguntaSubstituir() const;
    // After the save: the current point marked with the reading in document, tree and log.
    TResultadoRota AtualizaAposSalvar(const TLeituraRota& leitura, QString* erro = nullptr);

private:
    QString m_base;
    bool m_logOculto = true;
    QString m_nome;
    QStandardItemModel m_arvore;
    TLogRota m_log;
    QStringList m_dirLista;
    int m_total = 0;
    int m_lidos = 0;
    QPersistentModelIndex m_atual;
    std::vector<std::function<void()>> m_avisosLog;
    void avisaLog() const;
};

} // namespace koru
