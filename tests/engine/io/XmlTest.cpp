/*
 * Feeds short XML strings to XmlDocument and checks the names and text of its nodes, the rule of a
 * single root element, and the depth limit. A document is often loaded more than once in a test,
 * so the checks also cover what a later load or Reset leaves behind. Nested builds the deep inputs
 * for the last test.
 */
#include <gtest/gtest.h>

#include "engine/io/Xml.h"

using namespace engine;

TEST(Xml, NodesAreNamedAsDocumentReadersNameThem) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Load("<?xml version=\"1.0\"?><root><group>text<!-- note --><![CDATA[raw]]><?pi x?>"
                         "<aslan>Aslan <b>kral</b></aslan></group></root>"));
    XmlNode group = doc.root().firstChild();
    std::vector<std::string> names, texts;
    for (const XmlNode& n : group.children()) {
        names.push_back(n.name());
        texts.push_back(n.TextContent());
    }
    // A processing instruction goes by its target and its text is the rest, while an element's
    // text joins that of its descendants: "Aslan " and "kral".
    EXPECT_EQ(names, (std::vector<std::string>{"#text", "#comment", "#cdata-section", "pi", "aslan"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"text", " note ", "raw", "x", "Aslan kral"}));
    EXPECT_EQ(group.children()[1].kind(), XmlNodeKind::Comment);
}

TEST(Xml, AFailedLoadLeavesAnEmptyDocumentAndSaysWhere) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Load("<a/>"));
    std::string error;
    // The document already holds a good tree here, so the failed load has to drop that as well.
    EXPECT_FALSE(doc.Load("<a><b></a>", error));
    EXPECT_FALSE(doc.root());
    EXPECT_NE(error.find("at byte"), std::string::npos) << error;
    ASSERT_TRUE(doc.Load("<a/>"));
    doc.Reset();
    EXPECT_FALSE(doc.root());
    // A null node hands back another null node, so chained calls need no check in between.
    EXPECT_FALSE(XmlDocument().root().firstChild());
}

TEST(Xml, TheDocumentMustHoldExactlyOneRootElement) {
    struct Row { const char* text; bool ok; };
    const Row rows[] = {
        {"<?xml version=\"1.0\"?>\n<!-- c -->\n<a><b/></a>\n", true},
        {"<a/><b/>", false},
        {"<!-- only a comment -->", false},
        {"", false},
    };
    for (const Row& row : rows) {
        XmlDocument doc;
        std::string error;
        EXPECT_EQ(doc.Load(row.text, error), row.ok) << row.text;
        EXPECT_EQ(static_cast<bool>(doc.root()), row.ok) << row.text;
        if (!row.ok) {
            EXPECT_FALSE(error.empty()) << row.text;
        }
    }
}

namespace {
// Elements nested `depth` deep, the innermost holding `text`.
std::string Nested(int depth, const std::string& text = "x") {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<e>";
        close += "</e>";
    }
    return open + text + close;
}
}  // namespace

TEST(Xml, NestingDeeperThanTheLimitIsRefusedAndDeepTextIsGatheredWithoutRecursion) {
    XmlDocument doc;
    std::string error;
    // The limit is inclusive: kMaxXmlDepth levels load, one more is refused.
    ASSERT_TRUE(doc.Load(Nested(kMaxXmlDepth, "derin"), error)) << error;
    EXPECT_EQ(doc.root().TextContent(), "derin");

    // A sibling at every level checks that the walk climbs back out and visits what follows.
    ASSERT_TRUE(doc.Load("<a>1<b>2<c>3</c>4</b>5<d>6</d></a>"));
    EXPECT_EQ(doc.root().TextContent(), "123456");
    EXPECT_EQ(doc.root().firstChild().TextContent(), "1");

    for (int depth : {kMaxXmlDepth + 1, 60000}) {
        SCOPED_TRACE(depth);
        // Cleared so the message from the previous depth cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(doc.Load(Nested(depth), error));
        EXPECT_FALSE(doc.root());
        EXPECT_NE(error.find("nested deeper than 256"), std::string::npos) << error;
    }
}
