<?xml version="1.0" encoding="windows-1252" ?>
<!-- A workout or diet file for printing and for the HTML export. Takes the
     file's processed copy, whose values already read as the builder shows
     them. The output is the page's content only: the print page puts it into
     its "data" element, the export wraps it in a page with the same style
     rules (the classes of the report pages). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="tritem.xsl"/>
  <xsl:output method="html" indent="no" encoding="UTF-8"/>

  <xsl:template match="/item">
    <div class="title"><xsl:value-of select="@name"/></div>
    <xsl:if test="header/property | header/set">
      <xsl:call-template name="tovi-properties"><xsl:with-param name="nodes" select="header/property"/></xsl:call-template>
      <xsl:for-each select="header/set"><xsl:call-template name="tovi-set"/></xsl:for-each>
    </xsl:if>
    <xsl:for-each select="part">
      <div class="section"><xsl:value-of select="@name"/></div>
      <xsl:call-template name="tovi-properties"><xsl:with-param name="nodes" select="property"/></xsl:call-template>
      <xsl:for-each select="set"><xsl:call-template name="tovi-set"/></xsl:for-each>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
