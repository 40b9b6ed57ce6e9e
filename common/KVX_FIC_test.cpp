/*
 * Drives the file and folder procedures against real files in temporary folders and checks the
 * returned values, what is left on disk and which message boxes were shown. Many tests start from
 * a Tree, a fixed set of files and sub-folders; boxes are read back through sink(), so a test can
 * also demand silence. The loader tests share a fixture that writes a text, loads it and gathers
 * the failure texts. Order matters inside a test, since later checks build on the files,
 * collections and box counts that earlier steps left.
 */
#include "common/KVX_FIC.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/fs/files.h"
#include "platform/trace/trace.h"
#include "testing/support.h"

namespace korva::KVX_FIC {
namespace {

using korva::testing::readFile;
using korva::testing::sink;
using korva::testing::TempDir;
using platform::Collection;
using Items = std::vector<std::string>;
namespace ui = platform::ui;

// Pads with one blank on each side, to tell the procedures that trim a path from those that take
// it as it stands.
std::string blanksAround(const std::string& s) {
    std::string out(1, ' ');
    out += s;
    out += ' ';
    return out;
}

// Turns a listing into plain strings in collection order, so that one comparison checks names,
// order and count together.
Items itemsOf(Collection& c) {
    Items out;
    for (auto& v : c) out.push_back(v.toString());
    return out;
}

// A folder of five ordinary files, a hidden one, a read-only one among them, and two
// sub-folders with files of their own.
struct Tree {
    // dir must stay declared before root: members are initialised in declaration order, and root
    // takes its value from dir.
    TempDir dir;
    std::string root = dir.str();
    // Each top-level ordinary file holds its own name as content, which lets the copy test
    // recognise a.txt by its text. The listing tests count on exactly these names, so a new file
    // here changes their expected numbers.
    Tree() {
        for (const char* name : {"a.txt", "b.TXT", "c.dat", "d.txt", "e"}) dir.write(name, name);
        dir.write(".oculto", "h");
        dir.write("sub1/x.txt", "x");
        dir.write("sub1/hondo/y.txt", "y");
        dir.write("sub2/z.txt", "z");
        ::chmod(at("c.dat").c_str(), 0444);
    }
    std::string at(const std::string& name) const { return root + "/" + name; }
};

// Blanks are trimmed from both parts, and at most one "/" is taken off the front of the name.
TEST(KVX_FIC, StrComponerRutaJoinsWithOneSlash) {
    struct Case {
        const char* folder;
        const char* name;
        const char* path;
    };
    // With "/datos" and "//a" one slash of the name goes and the other stays, giving "/datos//a".
    // With "/ a" the blank behind the slash goes too. An empty folder adds nothing and removes
    // nothing, so "/a.txt" keeps its slash.
    const Case cases[] = {
        {"/datos", "a.txt", "/datos/a.txt"},
        {"/datos/", "/a.txt", "/datos/a.txt"},
        {"", "/a.txt", "/a.txt"},
        {"/datos", "", "/datos/"},
        {" /datos ", " a ", "/datos/a"},
        {"/datos", "/ a", "/datos/a"},
        {"/datos", "//a", "/datos//a"},
        {"/", "etc", "/etc"},
        {"/Datos/Año", "Ñ.TXT", "/Datos/Año/Ñ.TXT"},  // letter case kept
        {"", "a.txt", "a.txt"},
        {" /datos ", " a.txt ", "/datos/a.txt"},
        {"/Datos/Año", "KVO.INI", "/Datos/Año/KVO.INI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
        EXPECT_EQ(strComponerRuta(c.folder, c.name), c.path);
    }
}

TEST(KVX_FIC, SplitsPaths) {
    struct Case {
        const char* path;
        const char* name;
        const char* stem;
        const char* extension;
    };
    // Only a dot in the file name counts: "/a.b/noext" has no extension, and ".profile" is an
    // empty stem with the extension "profile". The pieces are trimmed as well, so "Año .TXT" has
    // the stem "Año" without its blank.
    const Case cases[] = {
        {"/a/b/c.txt", "c.txt", "c", "txt"},
        {"/a/b/", "", "", ""},
        {"c.txt", "c.txt", "c", "txt"},
        {"  /a/ b.txt ", "b.txt", "b", "txt"},
        {"/a/.profile", ".profile", "", "profile"},
        {"/a/x.tar.gz", "x.tar.gz", "x.tar", "gz"},
        {"/a.b/noext", "noext", "noext", ""},
        {"/a/Año .TXT", "Año .TXT", "Año", "TXT"},
        {"/a/NOMBRE.", "NOMBRE.", "NOMBRE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(strExtraerNombreFichero(c.path), c.name);
        EXPECT_EQ(strExtraerNombreSinExtension(c.path), c.stem);
        EXPECT_EQ(strExtraerExtension(c.path), c.extension);
    }
}

// One collection serves the successive listings, so the expected counts depend on what the calls
// before left in it.
TEST(KVX_FIC, ListsFilesWithAMaximumAndRecursively) {
    Tree t;
    auto& s = sink();
    Collection c;
    // The listing ends as soon as the collection holds 3 names; d.txt and e are left out without
    // making the result false.
    EXPECT_TRUE(booObtenerListaArchivos(t.root, "", c, false, 3, true));
    EXPECT_EQ(itemsOf(c), (Items{"a.txt", "b.TXT", "c.dat"}));
    EXPECT_TRUE(booObtenerListaArchivos(t.root, "*.*", c, false, 0, true));
    EXPECT_EQ(itemsOf(c), (Items{"a.txt", "b.TXT", "c.dat", "d.txt", "e"}));
    // The pattern ignores letter case: b.TXT matches "*.txt" beside a.txt and d.txt, so the five
    // names become 5 + 3 = 8.
    EXPECT_TRUE(booObtenerListaArchivos(t.root + "/", "*.txt", c, false, 0, false));
    EXPECT_EQ(c.Count(), 8);  // not emptied first: the three text files added
    EXPECT_TRUE(booObtenerListaArchivos(t.root, "*.txt", c, true, 0, true));
    EXPECT_EQ(c.Count(), 14);  // recursive mode never empties: six more
    c.Clear();
    EXPECT_TRUE(booObtenerListaArchivos(t.root, "*.txt", c, true, 0, true));
    EXPECT_EQ(itemsOf(c), (Items{t.at("sub1/hondo/y.txt"), t.at("sub1/x.txt"), t.at("sub2/z.txt"),
                                 t.at("a.txt"), t.at("b.TXT"), t.at("d.txt")}));
    c.Clear();
    // The maximum is shared by the whole walk: hondo and sub1 give one file each, which makes 2,
    // so sub2 and the root's own files add nothing.
    EXPECT_TRUE(booObtenerListaArchivos(t.root, "*.txt", c, true, 2, false));
    EXPECT_EQ(itemsOf(c), (Items{t.at("sub1/hondo/y.txt"), t.at("sub1/x.txt")}));
    // A missing folder is an empty listing and no failure. The two paths from the call before are
    // gone because the collection is emptied first.
    EXPECT_TRUE(booObtenerListaArchivos(t.at("falta"), "*.*", c, false, 0, true));
    EXPECT_EQ(c.Count(), 0);
    EXPECT_TRUE(s.shown().empty());
}

TEST(KVX_FIC, ListsSubFoldersButNotHiddenOnesOrLinks) {
    Tree t;
    t.dir.write(".oculta/x", "");
    ::symlink("/", t.at("raiz").c_str());
    Collection c;
    // An entry from before the call must vanish, which shows that the folder listing empties the
    // collection itself.
    c.Add("left over");
    EXPECT_TRUE(booObtenerListaCarpetas(t.root, c, 0));
    EXPECT_EQ(itemsOf(c), (Items{"sub1", "sub2"}));
    // The second listing replaces the first; were it added, the collection would hold sub1 and
    // sub2 before the maximum of 1 was even looked at.
    EXPECT_TRUE(booObtenerListaCarpetas(t.root, c, 1));
    EXPECT_EQ(itemsOf(c), Items{"sub1"});
}

TEST(KVX_FIC, ExistenceTests) {
    Tree t;
    struct Case {
        std::string path;
        bool file, folder;
    };
    // Blanks around a file's path are ignored and a folder may end with "/". A file is not a
    // folder and a folder is not a file, so no row is true in both columns.
    const Case cases[] = {
        {t.at("a.txt"), true, false},  {blanksAround(t.at("a.txt")), true, false},
        {t.at("sub1"), false, true},   {t.at("sub1/"), false, true},
        {t.at("falta"), false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(booExisteFichero(c.path), c.file);
        EXPECT_EQ(booExisteCarpeta(c.path), c.folder);
    }
    // A padded path counts as missing here, while booExisteFichero accepts the padded a.txt above.
    EXPECT_EQ(strRutaCorta(blanksAround(t.at("sub1"))), "");  // only the trimmed result
    EXPECT_EQ(strRutaCorta(t.at("sub1")), t.at("sub1"));
    EXPECT_EQ(strRutaCorta(t.at("falta")), "");
}

TEST(KVX_FIC, DeletesCopiesAndFolders) {
    Tree t;
    auto& s = sink();
    EXPECT_TRUE(booBorrarFichero(t.at("c.dat")));  // read-only: its attributes go first
    EXPECT_FALSE(booExisteFichero(t.at("c.dat")));
    EXPECT_TRUE(booBorrarFichero("  "));
    // Deleting a missing file gives false, unlike the blank path just before, which names nothing
    // to delete and gives true.
    EXPECT_FALSE(booBorrarFichero(t.at("falta")));

    EXPECT_TRUE(booCopiarFichero(t.at("a.txt"), t.at("sub2/copia.txt")));
    EXPECT_EQ(readFile(t.at("sub2/copia.txt")), "a.txt");
    EXPECT_FALSE(booCopiarFichero(t.at("falta"), t.at("sub2/x")));
    // The deletions and the good copy before this point must have been silent, so the single box
    // belongs to the failed copy.
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].title, "Funciones generales de ficheros:booCopiarFichero");
    EXPECT_EQ(s.shown()[0].text, "Origen: " + t.at("falta") + "\r\nDestino: " + t.at("sub2/x") +
                                     "\r\nError: File not found");
    EXPECT_EQ(s.shown()[0].style, ui::vbOKOnly | ui::vbInformation);

    EXPECT_TRUE(booCrearCarpeta(t.at("nueva")));
    // A folder that is already there makes the creation false, so the result means "created now"
    // and not "exists"; booCrearRuta is the one that accepts existing folders.
    EXPECT_FALSE(booCrearCarpeta(t.at("nueva")));
    CrearCarpeta(t.at("nueva"));                   // fails silently
    EXPECT_FALSE(booBorrarCarpeta(t.at("sub2")));  // not empty
    EXPECT_TRUE(booBorrarCarpeta(t.at("nueva")));
    EXPECT_TRUE(booQuitarAtributos(t.at("a.txt")));
    EXPECT_FALSE(booQuitarAtributos(t.at("falta")));
    // The count is still 1: the folder and attribute calls that failed since the copy report by
    // their result alone.
    EXPECT_EQ(s.shown().size(), 1u);
}

// A step whose failure is part of the answer (a missing file, a folder already there) leaves
// no line in the trace log; a failure that is one still leaves its line.
TEST(KVX_FIC, AnAnswerIsNoFailureInTheTraceLog) {
    Tree t;
    const std::string log = platform::trace::logFile();
    struct Case {
        const char* what;
        std::function<bool()> step;
        bool result, traced;
    };
    // The last two rows are the real failures: in one the parent folder is missing, in the other a
    // file holds the name, so no folder exists afterwards. A folder that is already there is just
    // an answer.
    const Case cases[] = {
        {"booExisteFichero of a missing file", [&] { return booExisteFichero(t.at("falta")); },
         false, false},
        {"strRutaCorta of a missing file", [&] { return !strRutaCorta(t.at("falta")).empty(); },
         false, false},
        {"booBorrarFichero of a missing file", [&] { return booBorrarFichero(t.at("falta")); },
         false, false},
        {"booCrearCarpeta of a folder that is there", [&] { return booCrearCarpeta(t.at("sub1")); },
         false, false},
        {"CrearCarpeta of a folder that is there",
         [&] {
             CrearCarpeta(t.at("sub1"));
             return true;
         },
         true, false},
        {"booCrearCarpeta in a missing folder",
         [&] { return booCrearCarpeta(t.at("falta/nueva")); }, false, true},
        {"booCrearCarpeta over a file", [&] { return booCrearCarpeta(t.at("a.txt")); }, false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log outlives a single step, so its size is taken first and only growth counts. On a
        // mismatch the text from that offset on is printed, which is just what the step wrote.
        const size_t before = readFile(log).size();
        EXPECT_EQ(c.step(), c.result);
        EXPECT_EQ(readFile(log).size() > before, c.traced) << readFile(log).substr(before);
    }
}

TEST(KVX_FIC, VaciarCarpetaStopsAtTheFirstFileItCannotDelete) {
    Tree t;
    auto& s = sink();
    VaciarCarpeta(t.root);
    // a.txt and b.TXT went; c.dat is read-only: it and the files after it stay.
    EXPECT_FALSE(booExisteFichero(t.at("a.txt")));
    EXPECT_FALSE(booExisteFichero(t.at("b.TXT")));
    // The last two stay for a different reason than the others: hidden files and the contents of
    // sub-folders are not part of the emptying.
    for (const char* kept : {"c.dat", "d.txt", "e", ".oculto", "sub1/x.txt"})
        EXPECT_TRUE(booExisteFichero(t.at(kept))) << kept;
    // One box although several files remain, because the emptying ends at its first failure
    // instead of reporting each file.
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].title, "Vaciar Carpeta");
    EXPECT_EQ(s.shown()[0].text, "Path/File access error");
    EXPECT_EQ(s.shown()[0].style, ui::vbOKOnly | ui::vbInformation);
}

TEST(KVX_FIC, BooCompararFicheros) {
    TempDir dir;
    std::string big(10000, 'k');
    std::string other = big;
    // The two texts differ only in the last of 10000 bytes, so a comparison that stopped after a
    // first block would wrongly call them equal.
    other.back() = 'j';
    struct Case {
        std::string first, second;
        bool equal;
        std::string outcome, detail;
    };
    const std::string missing = dir.str() + "/falta";
    // Sizes of 5000 and 5001 give "Tamaño diferente" although the first 5000 bytes agree. Two
    // empty files are equal. The missing file is named whether it is the first or the second
    // argument.
    const Case cases[] = {
        {dir.write("1", big), dir.write("2", big), true, "Iguales", ""},
        {dir.write("3", big), dir.write("4", other), false, "Diferentes", "Contenido diferente"},
        {dir.write("5", std::string(5000, 'k')), dir.write("6", std::string(5001, 'k')), false,
         "Diferentes", "Tamaño diferente"},
        {dir.write("7", ""), dir.write("8", ""), true, "Iguales", ""},
        {missing, dir.write("9", "x"), false, "Error", "No se encuentra " + missing},
        {dir.write("10", "x"), missing, false, "Error", "No se encuentra " + missing},
    };
    auto& s = sink();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " / " + c.second);
        // Both texts start with a stale value, so the procedure has to overwrite them on each
        // outcome, also with an empty detail when the files are equal.
        std::string outcome = "old", detail = "old";
        EXPECT_EQ(booCompararFicheros(c.first, c.second, outcome, detail), c.equal);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(detail, c.detail);
    }
    EXPECT_TRUE(s.shown().empty());
}

TEST(KVX_FIC, BooEliminarCarpetaRemovesATree) {
    Tree t;
    auto& s = sink();
    ::chmod(t.at("sub1/x.txt").c_str(), 0444);
    std::string target = t.at("sub1");
    // sub1 holds a read-only file and a sub-folder with a file of its own. Both go without a box,
    // whereas VaciarCarpeta stops at a read-only file.
    EXPECT_TRUE(booEliminarCarpeta(target, true));
    EXPECT_FALSE(booExisteCarpeta(target));
    EXPECT_TRUE(s.shown().empty());
}

// Names of blanks alone are names like any other: trimmed, they would name the folder that
// holds them, and its deletion would go down into that same folder for ever.
TEST(KVX_FIC, NamesOfBlanksAreListedAndDeletedAsTheyStand) {
    TempDir dir;
    auto& s = sink();
    const std::string tree = dir.str() + "/arbol";
    dir.write("arbol/   ", "a file of three blanks");
    dir.write("arbol/  / ", "a folder of two blanks, a file of one");
    dir.write("arbol/x/ ", "");
    Collection c;
    EXPECT_TRUE(booObtenerListaCarpetas(tree, c, 0));
    Items folders = itemsOf(c);
    // Sorted before comparing, so the check concerns the names and not their order in the listing.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (Items{"  ", "x"}));
    Collection all;
    EXPECT_TRUE(booObtenerListaArchivos(tree, "*.*", all, true, 0, true));
    Items files = itemsOf(all);
    std::sort(files.begin(), files.end());
    // Byte order after sorting: the first two paths agree up to the second blank, then a blank
    // (0x20) comes before "/" (0x2F), and "x" comes after both.
    EXPECT_EQ(files, (Items{tree + "/   ", tree + "/  / ", tree + "/x/ "}));
    EXPECT_TRUE(booEliminarCarpeta(tree, true));
    EXPECT_FALSE(std::filesystem::exists(tree));
    EXPECT_TRUE(s.shown().empty());
}

TEST(KVX_FIC, BooEliminarCarpetaReportsWhatItCannotRemove) {
    // The boxes of booEliminarCarpeta carry the application title, so a known one is set here and
    // cleared at the end to keep it out of later tests.
    ui::setAppTitle("Korva");
    struct Case {
        const char* what;
        std::string folder;
        bool deleteFiles;
        std::string message;
    };
    Tree t;
    t.dir.write("oculto/.h", "h");
    t.dir.write("lleno/f", "f");
    TempDir outside;
    outside.write("keep.txt", "k");
    t.dir.write("con_enlace/f", "f");
    ::symlink(outside.str().c_str(), t.at("con_enlace/enlace").c_str());
    // Each folder keeps something the deletion will not touch: a hidden file, a file it was told
    // to keep, or a link. The folder is then not empty and its own removal fails. The last row
    // shows that the message quotes the argument untrimmed.
    const Case cases[] = {
        {"a hidden file", t.at("oculto"), true,
         "No se pudo borrar la carpeta '" + t.at("oculto") + "'"},
        {"files kept", t.at("lleno"), false,
         "No se pudo borrar la carpeta '" + t.at("lleno") + "'"},
        {"a link is not followed", t.at("con_enlace"), true,
         "No se pudo borrar la carpeta '" + t.at("con_enlace") + "'"},
        {"an empty argument", " ", true, "No se pudo borrar la carpeta ' '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew in each pass, so that the count of one below concerns this case alone.
        auto& s = sink();
        EXPECT_FALSE(booEliminarCarpeta(c.folder, c.deleteFiles));
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].text, c.message);
        EXPECT_EQ(s.shown()[0].title, "Korva");
        EXPECT_EQ(s.shown()[0].style, ui::vbOKOnly | ui::vbCritical);
    }
    // The link's target lies outside the tree; its file being intact proves that the deletion did
    // not go through the link.
    EXPECT_EQ(readFile(outside.str() + "/keep.txt"), "k");
    EXPECT_TRUE(booExisteFichero(t.at("lleno/f")));
    EXPECT_TRUE(booExisteFichero(t.at("a.txt")));
    ui::setAppTitle("");
}

TEST(KVX_FIC, BooEliminarCarpetaNamesTheFileItCannotDelete) {
    // A file in a folder without write permission cannot be deleted, except by root: the
    // work runs in a child process without root's rights.
    TempDir dir;
    const std::string tree = dir.str() + "/arbol";
    dir.write("arbol/bloqueada/f", "x");
    dir.write("arbol/g", "y");
    const uid_t nobody = 65534;
    // Under root the tree is handed to the unprivileged user, since the child must own it to be
    // stopped only by the folder's mode. The "" entry is the tree itself, and mode 0755 on the
    // outer folder lets the child pass through it.
    if (::geteuid() == 0) {
        for (const char* p : {"", "/bloqueada", "/bloqueada/f", "/g"})
            ASSERT_EQ(::chown((tree + p).c_str(), nobody, nobody), 0);
        ::chmod(dir.str().c_str(), 0755);
    }
    ::chmod((tree + "/bloqueada").c_str(), 0555);
    // The rights are dropped in the child because giving up root cannot be undone; the parent
    // still needs its own for the clean-up.
    pid_t pid = ::fork();
    if (pid == 0) {
        // The group has to change before the user: after setuid the process no longer has the
        // right to call setgid for another group. Failed checks leave through _exit with a code of
        // their own, 10 to 14, because a test assertion in the child would not reach the parent's
        // results.
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(10);
        auto& s = sink();
        if (booEliminarCarpeta(tree, true)) ::_exit(11);
        if (s.shown().size() != 1) ::_exit(12);
        const auto& box = s.shown()[0];
        if (box.text != "No se pudo borrar el fichero '" + tree + "/bloqueada/f'") ::_exit(13);
        if (box.style != (ui::vbOKOnly | ui::vbCritical)) ::_exit(14);
        ::_exit(0);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    ::chmod((tree + "/bloqueada").c_str(), 0755);
    // The exit code is meaningful only after a normal exit, hence this check first. A code other
    // than 0 tells which step of the child failed, for example 12 for a wrong number of boxes.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The folder with the file and the tree above it stay; g, listed after the folder's
    // sub-folders, was never reached.
    EXPECT_TRUE(booExisteFichero(tree + "/bloqueada/f"));
    EXPECT_TRUE(booExisteFichero(tree + "/g"));
}

TEST(KVX_FIC, BooCrearRutaCreatesEveryMissingFolder) {
    TempDir dir;
    auto& s = sink();
    std::string path = dir.str() + "/uno/Dos/tres";
    EXPECT_TRUE(booCrearRuta(path));
    EXPECT_TRUE(booExisteCarpeta(path));
    EXPECT_TRUE(booCrearRuta(path + "/"));  // all there: nothing to do
    // An empty path has no folder to create and therefore succeeds.
    EXPECT_TRUE(booCrearRuta(""));
    dir.write("fichero", "x");
    // A file stands where a folder is needed, so nothing can be created below it; the failure is
    // told by the result alone, without a box.
    EXPECT_FALSE(booCrearRuta(dir.str() + "/fichero/sub"));
    EXPECT_TRUE(s.shown().empty());
}

}  // namespace
}  // namespace korva::KVX_FIC

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;

TEST(KVX_FIC, AppendingFiles) {
    auto& box = testing::sink();
    testing::TempDir dir;
    std::string destino = dir.write("destino.bin", "abc");
    std::string vacio = dir.write("vacio.bin", "");
    // Appending an empty source succeeds and leaves the target's bytes as they were.
    EXPECT_TRUE(KVX_FIC::booAgregarFichero(destino, vacio));
    EXPECT_EQ(testing::readFile(destino), "abc");
    // 12000 bytes make two full blocks of 5000 and a last one of 2000, so the short final block is
    // covered too.
    std::string grande(12000, '\0');
    // The values repeat after 251 bytes, and 5000 is no multiple of that (remainder 231), so a
    // block written twice or out of order would show. Zero bytes and values above 127 check that
    // the bytes pass unchanged.
    for (size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>(i * 7 % 251);
    std::string origen = dir.write("origen.bin", grande);
    EXPECT_TRUE(KVX_FIC::booAgregarFichero(destino, origen));
    EXPECT_EQ(testing::readFile(destino), "abc" + grande);
    std::string nuevo = (dir.path() / "nuevo.bin").string();
    EXPECT_TRUE(KVX_FIC::booAgregarFichero(nuevo, origen));
    EXPECT_EQ(testing::readFile(nuevo), grande);
    EXPECT_TRUE(box.shown().empty());
    // A missing source is a failure, and creates nothing.
    std::string falta = (dir.path() / "falta.bin").string();
    EXPECT_FALSE(KVX_FIC::booAgregarFichero(destino, falta));
    // Opening the source must not create it, as opening a file for both reading and writing might.
    EXPECT_FALSE(std::filesystem::exists(falta));
    EXPECT_FALSE(KVX_FIC::booAgregarFichero((dir.path() / "no/hay/carpeta.bin").string(), origen));
    // Two boxes for the two failures: the missing source and the target whose folder does not
    // exist.
    ASSERT_EQ(box.shown().size(), 2u);
    EXPECT_EQ(box.shown()[0].title, "booAgregarFichero");
    EXPECT_EQ(box.shown()[0].text, "File not found");
}

// Google Test builds a new fixture for each test, so errores starts empty there, but within a test
// it gathers the texts of successive loads until it is cleared.
class CargaTest : public ::testing::Test {
protected:
    // Writes the text to the same def.txt on each call and loads it with ";" as separator. Results
    // loaded before stay usable because they hold the records themselves.
    CollectionPtr cargar(const std::string& contenido, const std::string& grupo, bool cabecera,
                         const std::string& clave, bool ceroSinClave = false,
                         const std::string& filtro = {}, const std::string& valor = {}) {
        std::string path = dir.write("def.txt", contenido);
        return KVX_FIC::colCargarFicheroGenerico(path, ";", grupo, cabecera, clave, ceroSinClave,
                                                 filtro, valor, errores);
    }
    testing::TempDir dir;
    Collection errores;
};

TEST_F(CargaTest, RecordsAreKeyedByTheHeaderNames) {
    // The blank line gives no record. " D1 ; 1" is trimmed and lacks its third field; the other
    // record has one field too many. Both end with the header's three names.
    auto col = cargar("DOC;PAG;NOMBRE\r\n\r\n D1 ; 1\r\nD1;2;Segunda;sobra\r\n", "", true, "");
    ASSERT_TRUE(col);
    ASSERT_EQ(col->Count(), 2);
    auto primero = col->Item(1).toCollection();
    EXPECT_EQ(primero->Count(), 3);
    // Keys are found without regard to letter case: "doc" reaches the field named DOC.
    EXPECT_EQ(primero->Item("doc").toString(), "D1");
    EXPECT_EQ(primero->Item("NOMBRE").toString(), "");  // a missing field is empty
    auto segundo = col->Item(2).toCollection();
    EXPECT_EQ(segundo->Count(), 3);  // the extra field is dropped
    EXPECT_EQ(segundo->Key(3), "NOMBRE");
    EXPECT_EQ(errores.Count(), 0);
}

TEST_F(CargaTest, GroupsAndKeys) {
    // " d1 " and "D1" fall into one group, since the group value is compared trimmed and without
    // letter case; its key is the upper-cased "K_D1".
    auto col = cargar("DOC;PAG;NOMBRE\n d1 ;1;Uno\nD1;2;Dos\nD2;0;Cero\nD2;3;Tres\n", "DOC", true,
                      "PAG", true);
    ASSERT_TRUE(col);
    ASSERT_EQ(col->Count(), 2);
    EXPECT_EQ(col->Key(1), "K_D1");
    auto d1 = col->Item("K_D1").toCollection();
    // Two levels of keys: the group by its DOC value, then the record by its PAG value 2, which
    // gives "Dos".
    EXPECT_EQ(d1->Item("K_2").toCollection()->Item("NOMBRE").toString(), "Dos");
    auto d2 = col->Item("K_D2").toCollection();
    EXPECT_EQ(d2->Count(), 2);
    EXPECT_EQ(d2->Key(1), "");  // 0 with the zero-means-no-key flag
    EXPECT_EQ(d2->Key(2), "K_3");
    // Without a header the group column is a position.
    auto sin = cargar("A;1\nA;2\nB;3\n", "1", false, "");
    ASSERT_TRUE(sin);
    // Group B, its first record, then the second field by position, as there are no names to key
    // it by.
    EXPECT_EQ(sin->Item("K_B").toCollection()->Item(1).toCollection()->Item(2).toString(), "3");
}

TEST_F(CargaTest, FilterKeepsMatchingRecords) {
    // Filter value and field are both trimmed and compared without letter case: " SI" keeps "si"
    // and " Si " and drops "NO", so the second record kept is the one with VALOR 3.
    auto col = cargar("TIPO;VALOR\nsi;1\nNO;2\n Si ;3\n", "", true, "", false, "TIPO", " SI");
    ASSERT_TRUE(col);
    ASSERT_EQ(col->Count(), 2);
    EXPECT_EQ(col->Item(2).toCollection()->Item("VALOR").toString(), "3");
}

TEST_F(CargaTest, FailuresGoToTheErrorList) {
    // D1 comes back after D2, so a second group would need the key "K_D1" again; that fails the
    // whole load.
    EXPECT_FALSE(cargar("DOC;PAG\nD1;1\nD2;1\nD1;2\n", "DOC", true, ""));
    ASSERT_EQ(errores.Count(), 1);
    // rfind with position 0 can only match at the start, so a result of 0 means "begins with"; the
    // rest of the message is left open.
    EXPECT_EQ(errores.Item(1).toString().rfind("Error de ejecución: colCargarFicheroGenerico: ", 0),
              0u);
    // Without grouping the keys share one collection, so two records with PAG 1 clash on "K_1".
    // The next load fails because its key column is not in the header.
    EXPECT_FALSE(cargar("DOC;PAG\nD1;1\nD1;1\n", "", true, "PAG"));
    EXPECT_FALSE(cargar("DOC;PAG\nD1;1\n", "", true, "NOEXISTE"));
    // One text for each of the three failed loads so far.
    EXPECT_EQ(errores.Count(), 3);
    errores.Clear();
    auto repetido = cargar("A;A\n1;2\n", "", true, "");
    ASSERT_TRUE(repetido);  // a repeated header name drops that value and goes on
    EXPECT_EQ(repetido->Item(1).toCollection()->Count(), 1);
    ASSERT_EQ(errores.Count(), 1);
    EXPECT_EQ(errores.Item(1).toString().rfind("Error de ejecución: IndexarValores: ", 0), 0u);
    errores.Clear();
    std::string falta = (dir.path() / "falta.txt").string();
    EXPECT_FALSE(
        KVX_FIC::colCargarFicheroGenerico(falta, ";", "", true, "", false, "", "", errores));
    // A missing file has a message of its own, without the "Error de ejecución" start of the other
    // failures.
    EXPECT_EQ(errores.Item(1).toString(),
              "colCargarFicheroGenerico: No se encuentra el archivo '" + falta + "'.");
    // A header without records is a valid file: the result is an empty collection and not the null
    // pointer that marks a failure.
    auto soloCabecera = cargar("DOC;PAG\n", "", true, "");
    ASSERT_TRUE(soloCabecera);
    EXPECT_EQ(soloCabecera->Count(), 0);
}

TEST(KVX_FIC, FolderListWithoutMaximum) {
    testing::TempDir dir;
    dir.write("b/x.txt", "");
    dir.write("a/y.txt", "");
    Collection carpetas;
    ASSERT_TRUE(KVX_FIC::booObtenerListaCarpetas(dir.str(), carpetas));
    ASSERT_EQ(carpetas.Count(), 2);
    // b was written first, so "a" in front shows the name order of the listing.
    EXPECT_EQ(carpetas.Item(1).toString(), "a");
}

TEST(KVX_FIC, TemporaryFilesKeepThreeLettersOfThePrefix) {
    struct Case {
        const char *prefix, *start;
    };
    // A prefix of blanks counts as empty and gives "_$$"; "LPDF" is cut to "LPD", and "kvo" is
    // upper-cased.
    for (const Case& c : {Case{" ", "_$$"}, Case{"LPDF", "LPD"}, Case{"kvo", "KVO"}}) {
        std::string path = KVX_FIC::strNombreFicheroTemporal(c.prefix);
        SCOPED_TRACE(path);
        std::filesystem::path p(path);
        EXPECT_EQ(p.filename().string().substr(0, 3), c.start);
        EXPECT_EQ(p.parent_path().string() + "/", KVX_FIC::strDirectorioTemporal());
        // The call creates the file and does not merely propose a name, so the caller has to
        // delete it. The second deletion is false because the first one really removed it.
        EXPECT_TRUE(KVX_FIC::booExisteFichero(path));
        EXPECT_EQ(std::filesystem::file_size(p), 0u);
        EXPECT_TRUE(KVX_FIC::booBorrarFichero(path));
        EXPECT_FALSE(KVX_FIC::booBorrarFichero(path));
    }
}

TEST(KVX_FIC, ExtractsTheLeadingBlock) {
    testing::TempDir dir;
    const std::string out = dir.write("out", "old contents");
    struct Case {
        size_t size;
        int32_t length;
        size_t leading, rest;
    };
    // With 250 bytes and length 100, the first 100 come back and blocks of 100 and 50 go to the
    // file. With 60 bytes the first block is incomplete, so nothing comes back and the 60 go to
    // the file; length 0 does the same by rule.
    const Case cases[] = {
        {100, 100, 100, 0}, {250, 100, 100, 150}, {60, 100, 0, 60}, {60, 0, 0, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + "/" + std::to_string(c.length));
        std::string data;
        for (size_t i = 0; i < c.size; ++i) data.push_back(char('a' + i % 26));
        const std::string in = dir.write("in", data);
        // The stale "x" must be cleared even when no leading block is returned. The output file
        // likewise still holds the result of the case before and must be replaced, not extended.
        std::string leading = "x";
        ASSERT_TRUE(KVX_FIC::booExtraerCadenaFichero(in, out, c.length, leading));
        EXPECT_EQ(leading, data.substr(0, c.leading));
        EXPECT_EQ(testing::readFile(out), data.substr(c.leading));
        EXPECT_EQ(testing::readFile(out).size(), c.rest);
    }
    testing::sink();
    std::string leading;
    EXPECT_FALSE(KVX_FIC::booExtraerCadenaFichero(dir.str() + "/missing", out, 100, leading));
    EXPECT_FALSE(KVX_FIC::booExisteFichero(out));  // the destination went first
}

TEST(KVX_FIC, PathPieces) {
    struct Case {
        const char *path, *folder, *stripped;
    };
    // A path ending with "/" is all folder. The root "/" keeps its slash even when stripping is
    // asked for, as it would otherwise turn into the empty text that means "no folder".
    const Case cases[] = {
        {"APP.EXE", "", ""},
        {" /old/prog/APP.EXE ", "/old/prog/", "/old/prog"},
        {"/old/prog/", "/old/prog/", "/old/prog"},
        {"/opt/korva/a.txt", "/opt/korva/", "/opt/korva"},
        {"old/prog/APP.EXE", "old/prog/", "old/prog"},
        {"/", "/", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(KVX_FIC::strExtraerRuta(c.path, false), c.folder);
        EXPECT_EQ(KVX_FIC::strExtraerRuta(c.path, true), c.stripped);
    }
    // Just one slash goes from the end, and the leading pair is left alone.
    EXPECT_EQ(KVX_FIC::strQuitarBarrasExtremos("//a//"), "//a/");
    EXPECT_EQ(KVX_FIC::strQuitarBarrasExtremos(" /a/ "), "/a");
}

TEST(KVX_FIC, ChangesTheExtension) {
    struct Case {
        const char *path, *extension, *result;
    };
    // The dot of the folder "v1.2" is not taken for an extension, so FICHERO gets ".TXT" appended.
    // In "A.B.C" only the text after the last dot is replaced, and the dot itself stays when the
    // new extension is empty.
    const Case cases[] = {
        {"/d/FICHERO.CIN", "IDX", "/d/FICHERO.IDX"},
        {"/d/v1.2/FICHERO", "TXT", "/d/v1.2/FICHERO.TXT"},
        {"/d/A.B.C", "", "/d/A.B."},
        {"NOMBRE.TXT", "ZIP", "NOMBRE.ZIP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KVX_FIC::strCambiarExtension(c.path, c.extension), c.result) << c.path;
}

}  // namespace
}  // namespace korva
