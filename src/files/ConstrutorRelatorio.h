#pragma once
// The report builder: walks a folder tree (or the route list's machine folders), brings every
// configuration (".CFG9") it meets up to date on disk, and turns the trend document (".HST9")
// of every tab of every channel (and, for the audio kind, every ".MP3" recording) into report
// lines written to a target (RelatorioDestino). It keeps the run's state: current line, files
// read, reported lines, the machine list with each machine's worst alarm state and the counts
// of machines by state, which the window shows as totals and the statistics chart.
//
// Kinds (the index of the report combo): 0 "Relatório Padrão 1", 1 "Relatório Padrão 2",
// 2 "Relatório Padrão 3", 3 "Relatório de crescimento", 4 "Verificar Erros de Alarmes",
// 5 "Pontos Fora da Média", 6 "Arquivos de Áudio".
//
//   GradeRelatorio grade;
//   ConstrutorRelatorio r(base, opcoes, grade);   // base: the data folder
//   r.continua = [&] { return !cancelado; };     // checked before every folder entry
//   if (!r.iniciaExecucao(&erro)) ...             // title, grid cleared, state reset
//   r.PreencheItem(pasta);                         // or r.PreencheLista(linhasDaLista)
//   grade.arrumaLinhasEmBranco();  destino.conclui(&erro);
#include "files/RelatorioDestino.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace koru {

class JsonDoc;
class TendenciaLida;

struct OpcoesRelatorio {
    int tipo = 0;          // 0..6; a negative index counts as 0
    double inicio = 0;     // "Data Início" and "Data Fim": day numbers with the time of day
    double fim = 0;
    bool aceleracao = true;  // "Aceleração", "Velocidade", "Envelope"
    bool velocidade = true;
    bool envelope = true;
    bool soMaquinasAlarmadas = false;  // "Só Máquinas Alarmadas" (kinds 0 to 2)
    bool incluiNiveis = false;         // "Incluir níveis de alarmes"
};

// The grid's column count of a kind: 18, 5, 8, 4, 5, 4, 3 (the last one the hidden path).
int ColunasRelatorio(int tipo);

// A machine of the run: its path relative to the base (for kind 0 the tab folder's) and its
// worst state: 0 no level defined, 1 levels defined and not exceeded, 2 level 1 exceeded,
// 3 level 2 exceeded.
struct TMaquina {
    QString Nome;
    quint8 Alarme = 0;
};

struct EstadoRelatorio {
    int linhaAtual = 1;       // current line of the report (line 0 is the title)
    int arquivosLidos = 0;    // documents counted by the end step
    int linhasReportadas = 0; // lines of the screening kinds ("Arquivos com Erros")
    std::vector<TMaquina> maquinas;  // the machines met, plus one spare empty entry
    int quantidadeMaquinas = 0;
    QStringList pontos;       // point names of the current machine, in order of appearance
    int ok = 0, alarme1 = 0, alarme2 = 0, indefinido = 0;  // machines by state
};

// The four bars of the statistics as whole percentages of the machine count ("0%" each
// without machines): OK, alarm 1, alarm 2, undefined.
QStringList PercentuaisEstatistica(const EstadoRelatorio& estado);

// Brings a configuration up to date: drops the root "Arquivos", sets "NomeConfig" to its path
// relative to base, drops "Data" and "NomeConfig" of every tab, and saves it atomically. A
// file that cannot be read, is no document or has no "Canais" is left as it is (false).
// `salvo`, when given, receives the document as it was saved.
bool AtualizaConfiguracao(const QString& caminho, const QString& base, JsonDoc* salvo = nullptr);

class ConstrutorRelatorio {
public:
    ConstrutorRelatorio(const QString& base, const OpcoesRelatorio& opcoes, RelatorioDestino& destino);
    ~ConstrutorRelatorio();

    // Checked before every folder entry of a walk: false stops the whole walk (the cancel).
    std::function<bool()> continua;
    // Runs after each configuration and each recording (the window processes its events).
    std::function<void()> processaEventos;
    // The folder being walked, relative to the base (the status pane).
    std::function<void(const QString&)> mostraPasta;
    // The end step of a document: files read changed, the statistics to redraw.
    std::function<void(const EstadoRelatorio&)> documentoConcluido;
    // The growth kind's sampled curve of one band (i, P(x)) while it is evaluated.
    std::function<void(const std::vector<double>&)> curvaCrescimento;

    // The start of a run: the state reset, the period title written ("<start> a <end>" in the
    // short date format), the grid cleared to the kind's columns. An end before the start is
    // refused ("Defina o periodo para o relatório" in erro) and nothing is touched.
    bool iniciaExecucao(QString* erro = nullptr);
    // The state reset alone (a cancel's nested run resets the counters).
    void reiniciaEstado();

    // Walks a folder inside the base (sorted, links not followed); another folder is refused.
    void PreencheItem(const QString& pasta);
    // Walks the route list: each line a machine folder relative to the base; a line that does
    // not resolve inside the base is skipped.
    void PreencheLista(const QStringList& linhas);
    // One trend document (or recording, for kind 6), with the current configuration path.
    void MontaRelatorio(const QString& arquivo);

    const EstadoRelatorio& estado() const { return m_estado; }
    const OpcoesRelatorio& opcoes() const { return m_opcoes; }
    // False once a walk saw continua() return false.
    bool interrompido() const { return m_interrompido; }

    // The period title "dd/MM/yyyy a dd/MM/yyyy" in the short date format.
    static QString TituloPeriodo(double inicio, double fim);

private:
    struct Documento;
    bool caminhaPasta(const QString& pasta);
    void configuracao(const QString& arquivo);
    int buscaMaquina(const QString& nome) const;
    int adicionaMaquina(const QString& nome);  // counts it; its index
    void recontaMaquinas();
    void escreveLinhaRelatorio(const QString& maquina);
    void fimDocumento();
    void escreveCelula(int coluna, int linha, const QString& texto,
                       CorRelatorio cor = CorRelatorio::Preto, int imagem = SemImagem);

    void audio(const QString& arquivo);
    void tipo0(const Documento& d, bool nova);
    void cabecalhoComData(const Documento& d);
    void tipo1(const Documento& d, bool nova);
    void tipo2(const Documento& d, bool nova);
    void crescimento(const Documento& d);
    void errosAlarmes(const Documento& d);
    void foraDaMedia(const Documento& d);
    void linhaTriagem(const Documento& d, bool& cabecalho, int banda, const QString& resultado,
                      const QString& resultado2 = {});

    QString m_base;  // with a trailing separator
    OpcoesRelatorio m_opcoes;
    RelatorioDestino& m_destino;
    EstadoRelatorio m_estado;
    QString m_config;  // the configuration path of the walk, relative to the base
    bool m_interrompido = false;
    std::unique_ptr<TendenciaLida> m_tendencia;  // the trend document being reported, its buffers kept
};

} // namespace koru
