<?xml version="1.0" encoding="windows-1252" ?>
<!-- Information pane of a workout or diet file in the builders' file tree.
     Output goes into the pane's "data" element. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="tritem.xsl"/>
  <xsl:output method="html" indent="no" encoding="UTF-8"/>

  <xsl:template match="/item">
    <xsl:variable name="word"><xsl:call-template name="tovi-partword"/></xsl:variable>
    <div class="title"><xsl:value-of select="@name"/></div>
    <div class="section">Content</div>
    <div class="property"><xsl:value-of select="$word"/>s: <b><xsl:value-of select="count(part)"/></b></div>
    <div class="property">
      <xsl:choose>
        <xsl:when test="@type = 'diet'">Food items</xsl:when>
        <xsl:otherwise>Exercises</xsl:otherwise>
      </xsl:choose>: <b><xsl:value-of select="count(part/set)"/></b>
    </div>
    <xsl:if test="header/property | header/set">
      <div class="section">General</div>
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
