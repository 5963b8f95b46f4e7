/*
 * Keeps an open route's document, tree, counters and log in step. Opening reads the document into
 * a local list, then clears the old state and rebuilds the tree, counters and log from it. Later
 * operations need an open route and write the document through the route functions; Justifica,
 * Zera and AtualizaAposSalvar touch the tree after that write succeeds, while Move changes the
 * tree first and undoes it on error.
 */
#include "routes/RotaAberta.h"

#include "core/Geral.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "routes/DocumentoRota.h"

#include <QFileInfo>

namespace koru {

bool TRotaAberta::AbreRota(const QString& nome, QString* erro, QString* erroLog, QString* logSeparado)
{
    std::vector<TPontoRota> pontos;
    if (!QFileInfo(nome).isFile()) {
        if (erro)
            *erro = tr_("Arquivo não encontrado");
        return false;
    }
    if (!LeRota(nome, &pontos, erro))
        return false;
    // Called after the read has succeeded, so a failed open keeps the previous route. Observers
    // are told twice: here with the log empty, and again at the end with it loaded.
    Fecha();
    m_nome = nome;
    m_log.Carrega(NomeLogRota(nome), erroLog, logSeparado);
    if (m_log.Celula(0, 1).Texto.isEmpty())
        m_log.PoeCelula(0, 1, {QFileInfo(nome).fileName(), -1});
    QSet<QString> vistos;
    // A file that appears twice is listed once in m_dirLista but counts twice in m_total, and gets
    // an AddRotaNode call both times.
    for (const TPontoRota& p : pontos) {
        if (!vistos.contains(p.Arquivo)) {
            vistos.insert(p.Arquivo);
            m_dirLista.append(p.Arquivo);
        }
        AddRotaNode(p.Arquivo, m_arvore, p.Lido, p.Alarme, p.Index, p.Valor);
        ++m_total;
        m_lidos += p.Lido ? 1 : 0;
    }
    avisaLog();
    return true;
}

void TRotaAberta::Fecha()
{
    m_atual = QPersistentModelIndex();
    m_arvore.clear();
    m_log.Limpa();
    m_dirLista.clear();
    m_nome.clear();
    m_total = m_lidos = 0;
    avisaLog();
}

void TRotaAberta::avisaLog() const
{
    // An observer must not call ObservaLog from inside its callback: the vector could reallocate
    // under this loop.
    for (const auto& aviso : m_avisosLog)
        aviso();
}

QStandardItem* TRotaAberta::PontoAtual() const
{
    // A persistent index turns invalid when its row is removed, so a vanished point reads as null
    // instead of a dangling pointer.
    return m_atual.isValid() ? m_arvore.itemFromIndex(m_atual) : nullptr;
}

void TRotaAberta::setPontoAtual(QStandardItem* item)
{
    m_atual = item ? QPersistentModelIndex(item->index()) : QPersistentModelIndex();
}

QString TRotaAberta::ConfigDoPonto(const QStandardItem* item) const
{
    const TRotaFile* r = RotaDoItem(item);
    return r ? CaminhoConfigPonto(m_base, r->FileName) : QString();
}

QString TRotaAberta::FotoDoPonto(const QStandardItem* item) const
{
    const TRotaFile* r = RotaDoItem(item);
    return r ? CaminhoFotoPonto(m_base, r->FileName) : QString();
}

bool TRotaAberta::EhConfigDoPontoAtual(const QString& nomeConfig) const
{
    const QString c = ConfigDoPonto(PontoAtual());
    // An empty path means no usable configuration, so two empty names must not count as a match.
    return !c.isEmpty() && !nomeConfig.isEmpty() && mesmoCaminho(c, nomeConfig);
}

QList<QStandardItem*> TRotaAberta::Justifica(QStandardItem* item, QString* erro)
{
    if (!item || !Aberta())
        return {};
    const QList<QStandardItem*> pontos = PontosDaMaquina(m_arvore, item);
    QSet<QString> arquivos;
    // Dereferenced without a test: PontosDaMaquina has to return items that carry a TRotaFile.
    for (const QStandardItem* p : pontos)
        arquivos.insert(RotaDoItem(p)->FileName);
    if (pontos.isEmpty() || JustificaRota(m_nome, arquivos, erro) != TAlteracaoRota::Feita)
        return {};
    for (QStandardItem* p : pontos)
        PoeImagem(p, ImagemLido);
    return pontos;
}

bool TRotaAberta::Zera(QString* erro)
{
    if (!Aberta() || ZeraRota(m_nome, erro) != TAlteracaoRota::Feita)
        return false;
    for (QStandardItem* it : ItensEmOrdem(m_arvore))
        if (TRotaFile* r = RotaDoItem(it)) {
            PoeImagem(it, ImagemSemLeitura);
            r->WasChecked = false;
        }
    m_lidos = 0;
    return true;
}

bool TRotaAberta::Move(QStandardItem* item, bool cima, QString* erro)
{
    if (!item || !Aberta() || !MoveItem(m_arvore, item, cima))
        return false;
    // NumeraMaquinas supplies the new numbers for the document. Just Erro rolls back, by moving
    // the opposite way and numbering again; NaoAchado leaves the move in place.
    if (RenumeraRota(m_nome, NumeraMaquinas(m_arvore), erro) == TAlteracaoRota::Erro) {
        MoveItem(m_arvore, item, !cima);
        NumeraMaquinas(m_arvore);
        return false;
    }
    return true;
}

bool TRotaAberta::PerguntaSubstituir() const
{
    const TRotaFile* r = RotaDoItem(PontoAtual());
    return r && Aberta() && PontoLidoComAlarme(m_nome, r->FileName);
}

TResultadoRota TRotaAberta::AtualizaAposSalvar(const TLeituraRota& leitura, QString* erro)
{
    QStandardItem* item = PontoAtual();
    TRotaFile* r = RotaDoItem(item);
    if (!leitura.AlgumLido || !r || !Aberta())
        return TResultadoRota::Inalterada;
    // Clamped because the value is added to ImagemLido below to pick the tree image.
    const int alarme = std::clamp(leitura.Alarme, 0, AlarmeMaximoRota);
    const QString valor = FormataValor(leitura.Valor);
    switch (MarcaLeituraRota(m_nome, r->FileName, leitura.TodosSalvos, alarme, valor, erro)) {
    case TAlteracaoRota::Feita:
        break;
    case TAlteracaoRota::NaoAchado:
        return TResultadoRota::Inalterada;
    case TAlteracaoRota::Erro:
        return TResultadoRota::ErroRota;
    }
    PoeImagem(item, leitura.TodosSalvos ? ImagemLido + alarme : ImagemLido);
    item->setText(LegendaPonto(NomeDoPonto(*r), valor));
    // The counter moves just when the flag changes: saving a read point again adds nothing, and a
    // partial save of a read point takes one off.
    if (r->WasChecked != leitura.TodosSalvos)
        m_lidos += leitura.TodosSalvos ? 1 : -1;
    r->WasChecked = leitura.TodosSalvos;
    m_log.RegistraLeitura(r->FileName, leitura.Data, alarme, leitura.Bandas);
    avisaLog();
    // The log in memory already holds the reading and observers have been told, so after ErroLog
    // the next successful save of this log writes it too.
    if (!m_log.Salva(NomeLogRota(m_nome), m_logOculto, erro))
        return TResultadoRota::ErroLog;
    return TResultadoRota::Atualizada;
}

} // namespace koru
